#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

namespace BramwickLinkCore {

// An object's members in key order, as one compact list: the map's lookups by binary search, and the
// order the writer needs for free. Keys are unique.
template <typename Value> class SortedMembers {
public:
    using value_type = std::pair<QString, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    SortedMembers() = default;
    SortedMembers(std::initializer_list<value_type> members)
    {
        for (const value_type& member : members)
            emplace(member.first, member.second);
    }
    // Members whose keys are unique, in any order.
    static SortedMembers fromUniqueMembers(std::vector<value_type> members)
    {
        std::sort(members.begin(), members.end(),
                  [](const value_type& a, const value_type& b) { return a.first < b.first; });
        return fromSortedMembers(std::move(members));
    }
    // Members whose keys are unique and already in order.
    static SortedMembers fromSortedMembers(std::vector<value_type> members)
    {
        SortedMembers object;
        object.m_members = std::move(members);
        return object;
    }

    std::size_t size() const { return m_members.size(); }
    bool empty() const { return m_members.empty(); }
    iterator begin() { return m_members.begin(); }
    iterator end() { return m_members.end(); }
    const_iterator begin() const { return m_members.begin(); }
    const_iterator end() const { return m_members.end(); }

    const_iterator find(const QString& key) const
    {
        const auto it = lowerBound(key);
        return it != m_members.end() && it->first == key ? const_iterator(it) : end();
    }
    iterator find(const QString& key)
    {
        const auto it = std::as_const(*this).find(key);
        return m_members.begin() + (it - m_members.cbegin());
    }
    bool contains(const QString& key) const { return find(key) != end(); }
    std::size_t count(const QString& key) const { return contains(key) ? 1 : 0; }
    const Value& at(const QString& key) const
    {
        const auto it = find(key);
        if (it == end())
            throw std::out_of_range("no such member");
        return it->second;
    }

    // As std::map: emplace keeps an existing member, insert_or_assign replaces it.
    std::pair<iterator, bool> emplace(const QString& key, Value value)
    {
        const auto at = m_members.begin() + (lowerBound(key) - m_members.cbegin());
        if (at != m_members.end() && at->first == key)
            return {at, false};
        return {m_members.insert(at, value_type(key, std::move(value))), true};
    }
    std::pair<iterator, bool> insert(value_type member) { return emplace(member.first, std::move(member.second)); }
    std::pair<iterator, bool> insert_or_assign(const QString& key, Value value)
    {
        auto [it, inserted] = emplace(key, value);
        if (!inserted)
            it->second = std::move(value);
        return {it, inserted};
    }
    Value& operator[](const QString& key) { return emplace(key, Value()).first->second; }
    std::size_t erase(const QString& key)
    {
        const auto it = find(key);
        if (it == end())
            return 0;
        m_members.erase(it);
        return 1;
    }

    bool operator==(const SortedMembers& other) const { return m_members == other.m_members; }

private:
    const_iterator lowerBound(const QString& key) const
    {
        return std::lower_bound(m_members.cbegin(), m_members.cend(), key,
                                [](const value_type& member, const QString& k) { return member.first < k; });
    }

    std::vector<value_type> m_members;
};

// Any JSON value as it travels on the link. Separate from the core channel's value on purpose: the
// link reads text from other apps and so parses with a nesting limit. Arrays and objects are shared
// by every copy of a value, so copying one is cheap.
class JSONValue {
public:
    using Array = std::vector<JSONValue>;
    using Object = SortedMembers<JSONValue>;
    enum class Kind { Bool, Number, String, Array, Object, Null };

    JSONValue() : m_value(std::monostate{}) {}
    JSONValue(std::nullptr_t) : m_value(std::monostate{}) {}
    JSONValue(bool value) : m_value(value) {}
    JSONValue(double value) : m_value(value) {}
    JSONValue(int value) : m_value(double(value)) {}
    JSONValue(qint64 value) : m_value(double(value)) {}
    JSONValue(const QString& value) : m_value(value) {}
    JSONValue(const char* utf8) : m_value(QString::fromUtf8(utf8)) {}
    JSONValue(Array value);
    JSONValue(Object value);

    Kind kind() const { return Kind(m_value.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    const bool* boolValue() const { return std::get_if<bool>(&m_value); }
    const double* number() const { return std::get_if<double>(&m_value); }
    const QString* string() const { return std::get_if<QString>(&m_value); }
    const Array* array() const
    {
        const auto* shared = std::get_if<std::shared_ptr<const Array>>(&m_value);
        return shared ? shared->get() : nullptr;
    }
    const Object* object() const
    {
        const auto* shared = std::get_if<std::shared_ptr<const Object>>(&m_value);
        return shared ? shared->get() : nullptr;
    }

    // Numbers compare as doubles (so NaN equals nothing), objects as maps.
    bool operator==(const JSONValue& other) const;

private:
    friend struct JSONTreeBuilder;

    std::variant<bool, double, QString, std::shared_ptr<const Array>, std::shared_ptr<const Object>, std::monostate>
        m_value;
};

// The line is not one JSON text, or nests deeper than the limit.
class JSONParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct JSONReadOptions {
    // Deep enough for every record of the link; a peer cannot exhaust the stack with brackets.
    int maxDepth = 64;
};

enum class JSONLayout { Compact, Pretty };

struct JSONWriteOptions {
    JSONLayout layout = JSONLayout::Compact;
    bool escapeSlashes = false;
};

struct JSON {
    // One JSON text of any kind (a bare number or string too), surrounded by optional white space.
    static JSONValue parse(const QByteArray& text, JSONReadOptions options = {});
    // Keys sorted at every depth; integral numbers below 2^53 written as plain integers. Nothing when a
    // number is not finite.
    static std::optional<QByteArray> write(const JSONValue& value, JSONWriteOptions options = {});
};

} // namespace BramwickLinkCore

#pragma once

#include "DodiZavudiKit/Foundation/JSONError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <concepts>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace DodiZavudiKit {

// Any JSON value. Integers are numbers (doubles); objects keep no member order that means anything.
// Immutable and cheap to copy: arrays and objects are shared.
class JSONValue {
public:
    using Array = QList<JSONValue>;
    class Object;

    enum class Kind { Bool, Number, String, Array, Object, Null };

    // Deeper nesting is refused by parse() instead of exhausting the stack.
    static constexpr int maxDepth = 512;

    JSONValue() = default;
    JSONValue(std::nullptr_t) {}
    JSONValue(bool value) : m_value(value) {}
    JSONValue(double value) : m_value(value) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    JSONValue(T value) : m_value(double(value))
    {
    }
    JSONValue(const QString& value) : m_value(value) {}
    JSONValue(const char16_t* value) : m_value(QString::fromUtf16(value)) {}
    JSONValue(const char*) = delete; // would silently become a bool; use u"..." or a QString
    JSONValue(Array value);
    JSONValue(Object value);

    Kind kind() const { return Kind(kindIndex()); }
    bool isNull() const { return kind() == Kind::Null; }

    std::optional<bool> ifBool() const;
    std::optional<double> ifNumber() const;
    const QString* ifString() const;
    const Array* ifArray() const;
    const Object* ifObject() const;

    // One JSON text, any kind at the top level, white space around it allowed. Throws JSONError.
    static JSONValue parse(QByteArrayView text);

    // Compact JSON: integral numbers below 2^53 as integer literals, other numbers in their shortest
    // round-trip form, "/" escaped. Throws JSONError for NaN and the infinities.
    QByteArray serialize() const;
    void serialize(QByteArray& out) const;

    // Same kind and equal content; strings compare as canonically equivalent text, numbers by IEEE.
    bool operator==(const JSONValue& other) const;

private:
    using Storage = std::variant<bool, double, QString, std::shared_ptr<const Array>, std::shared_ptr<const Object>,
                                 std::monostate>;
    int kindIndex() const { return int(m_value.index()); }

    Storage m_value{std::monostate{}};
};

// The members of an object with the lookups of a hash: a compact list of key/value pairs (answers'
// objects have a handful of members), with an index once it grows large. Keys are unique.
class JSONValue::Object {
public:
    using Member = std::pair<QString, JSONValue>;

    template <typename Base> class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = JSONValue;
        using difference_type = std::ptrdiff_t;
        using reference = decltype((std::declval<Base>()->second));
        using pointer = std::add_pointer_t<std::remove_reference_t<reference>>;

        Iterator() = default;
        explicit Iterator(Base base) : m_base(base) {}
        const QString& key() const { return m_base->first; }
        reference value() const { return m_base->second; }
        reference operator*() const { return m_base->second; }
        pointer operator->() const { return &m_base->second; }
        Iterator& operator++()
        {
            ++m_base;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator old = *this;
            ++m_base;
            return old;
        }
        bool operator==(const Iterator&) const = default;

    private:
        Base m_base{};
    };
    using iterator = Iterator<std::vector<Member>::iterator>;
    using const_iterator = Iterator<std::vector<Member>::const_iterator>;

    Object() = default;
    Object(std::initializer_list<Member> members);
    Object(const QHash<QString, JSONValue>& members);
    // Members whose keys are already unique.
    static Object fromUniqueMembers(std::vector<Member> members);

    qsizetype size() const { return qsizetype(m_members.size()); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return m_members.empty(); }
    bool contains(const QString& key) const { return indexOf(key) >= 0; }
    JSONValue value(const QString& key, const JSONValue& fallback = JSONValue()) const;
    const_iterator constFind(const QString& key) const;
    const_iterator find(const QString& key) const { return constFind(key); }
    iterator find(const QString& key);
    QStringList keys() const;

    // Replaces the value of an existing key, or appends the member.
    iterator insert(const QString& key, JSONValue value);
    // Every member of `other`, replacing the values of keys already present.
    void insert(const Object& other);
    JSONValue& operator[](const QString& key);
    qsizetype remove(const QString& key);

    iterator begin() { return iterator(m_members.begin()); }
    iterator end() { return iterator(m_members.end()); }
    const_iterator begin() const { return const_iterator(m_members.begin()); }
    const_iterator end() const { return const_iterator(m_members.end()); }
    const_iterator constBegin() const { return begin(); }
    const_iterator constEnd() const { return end(); }

private:
    qsizetype indexOf(const QString& key) const;
    void rebuildIndex();

    std::vector<Member> m_members;
    QHash<QString, qsizetype> m_index; // only for large objects
};

} // namespace DodiZavudiKit

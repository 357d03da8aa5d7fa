#pragma once

#include "DodiZavudiKit/Foundation/JSONError.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QUtf8StringView>

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace DodiZavudiKit {

// A string of the tree as UTF-8, lent by the value that holds it and valid while that value lives.
// Compared with other text as it is; toString() makes the QString a caller keeps.
class JSONString {
public:
    constexpr JSONString() = default;
    constexpr explicit JSONString(std::string_view utf8) : m_utf8(utf8) {}

    std::string_view utf8() const { return m_utf8; }
    QUtf8StringView view() const { return QUtf8StringView(m_utf8.data(), qsizetype(m_utf8.size())); }
    bool isEmpty() const { return m_utf8.empty(); }
    // Every character kept, a byte-order mark at the start too.
    QString toString() const;

    friend bool operator==(JSONString a, JSONString b) { return a.m_utf8 == b.m_utf8; }
    friend bool operator==(JSONString a, QStringView b) { return a.equals(b); }

private:
    bool equals(QStringView text) const;

    std::string_view m_utf8;
};

// Any JSON value. Integers are numbers (doubles); objects keep no member order that means anything.
// Immutable and cheap to copy: arrays, objects and long strings are shared, and what ifArray(),
// ifObject() and ifString() lend lives as long as any value that holds it.
class JSONValue {
public:
    class Array;
    class Object;

    enum class Kind : std::uint8_t { Bool, Number, String, Array, Object, Null };

    // Deeper nesting is refused by parse() instead of exhausting the stack.
    static constexpr int maxDepth = 512;

    JSONValue() = default;
    JSONValue(std::nullptr_t) {}
    JSONValue(bool value) : m_kind(Kind::Bool) { put(value); }
    JSONValue(double value) : m_kind(Kind::Number) { put(value); }
    template <std::integral T>
    requires(!std::same_as<T, bool>) JSONValue(T value) : JSONValue(double(value)) {}
    JSONValue(const QString& value) : JSONValue(QStringView(value)) {}
    JSONValue(const char16_t* value) : JSONValue(QStringView(value)) {}
    JSONValue(const char*) = delete; // would silently become a bool; use u"..." or a QString
    explicit JSONValue(QStringView value);
    JSONValue(Array value);
    JSONValue(Object value);

    JSONValue(const JSONValue& other);
    JSONValue(JSONValue&& other) noexcept { takeFrom(other); }
    JSONValue& operator=(const JSONValue& other);
    JSONValue& operator=(JSONValue&& other) noexcept
    {
        if (this != &other) {
            clear();
            takeFrom(other);
        }
        return *this;
    }
    ~JSONValue() { clear(); }

    Kind kind() const { return m_kind; }
    bool isNull() const { return kind() == Kind::Null; }

    std::optional<bool> ifBool() const;
    std::optional<double> ifNumber() const;
    std::optional<JSONString> ifString() const
    {
        if (m_kind != Kind::String)
            return std::nullopt;
        if (m_shortTextSize != longText)
            return JSONString(std::string_view(reinterpret_cast<const char*>(m_bytes), m_shortTextSize));
        return JSONString(std::string_view(get<const char*>(), get<std::uint32_t>(textSizeAt)));
    }
    const Array* ifArray() const;
    const Object* ifObject() const;

    // One JSON text, any kind at the top level, white space around it allowed. Throws JSONError.
    // `readableAfter`: bytes past the text that may be read (a line's spare capacity), which spares
    // the reader a copy of a large text.
    static JSONValue parse(QByteArrayView text, std::size_t readableAfter = 0);

    // Compact JSON: integral numbers below 2^53 as integer literals, other numbers in their shortest
    // round-trip form, "/" escaped. Throws JSONError for NaN and the infinities.
    QByteArray serialize() const;
    void serialize(QByteArray& out) const;

    // Same kind and equal content; strings compare as canonically equivalent text, numbers by IEEE.
    bool operator==(const JSONValue& other) const;

private:
    struct TreeBuilder;
    class ObjectShapes;
    // What arrays, objects and long strings are carved from, and what carves them.
    struct Block;
    class Carver;
    // The values of an array or object.
    struct Values;
    // What an array or object value points to: shared by every copy, destroyed with the last.
    template <typename Container> struct Shared;
    using SharedArray = Shared<Array>;
    using SharedObject = Shared<Object>;

    // A value is sixteen bytes. A string of up to fourteen bytes lives in the value itself; a longer
    // one points into its block, with its size and how far its bytes lie from the block's start. The
    // other kinds keep their flag, number or pointer in the first eight bytes.
    static constexpr std::size_t shortTextBytes = 14;
    static constexpr std::uint8_t longText = 0xFF;
    static constexpr std::size_t textSizeAt = 8;
    static constexpr std::size_t blockDistanceAt = 12;

    template <typename T> T get(std::size_t at = 0) const
    {
        T value;
        std::memcpy(&value, m_bytes + at, sizeof value);
        return value;
    }
    template <typename T> void put(T value, std::size_t at = 0) { std::memcpy(m_bytes + at, &value, sizeof value); }

    SharedArray* sharedArray() const { return get<SharedArray*>(); }
    SharedObject* sharedObject() const { return get<SharedObject*>(); }
    // The value is a string of these bytes, in itself or carved by `carver` (a block of its own without).
    void setText(std::string_view utf8, Carver* carver);
    void setLongText(std::string_view utf8, Carver* carver);
    Block* textBlock() const;
    bool sharesPart() const
    {
        return m_kind == Kind::Array || m_kind == Kind::Object ||
               (m_kind == Kind::String && m_shortTextSize == longText);
    }

    void takeFrom(JSONValue& other) noexcept
    {
        std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
        m_shortTextSize = other.m_shortTextSize;
        m_kind = std::exchange(other.m_kind, Kind::Null);
    }
    void clear() noexcept
    {
        if (sharesPart())
            release();
        m_kind = Kind::Null;
    }
    void release() noexcept;

    alignas(8) unsigned char m_bytes[shortTextBytes] = {};
    std::uint8_t m_shortTextSize = 0;
    Kind m_kind = Kind::Null;
};

// The values of an array or object in one compact allocation, which they share with the shared array
// or object that holds them in a parsed tree (reached only as const there, they never grow in place).
struct JSONValue::Values {
    JSONValue* data = nullptr;
    std::uint32_t size = 0;
    std::uint32_t capacity = 0; // zero while they live in a shared array's or object's allocation

    Values() = default;
    Values(const Values& other);
    Values(Values&& other) noexcept
        : data(std::exchange(other.data, nullptr)), size(std::exchange(other.size, 0)),
          capacity(std::exchange(other.capacity, 0))
    {
        Q_ASSERT(capacity || !size);
    }
    Values& operator=(Values other) noexcept
    {
        std::swap(data, other.data);
        std::swap(size, other.size);
        std::swap(capacity, other.capacity);
        return *this;
    }
    ~Values();

    JSONValue* begin() const { return data; }
    JSONValue* end() const { return data + size; }
    // Room for at least `wanted` values.
    void reserve(std::uint32_t wanted);
    template <typename... Args> JSONValue& emplaceBack(Args&&... args)
    {
        if (size == capacity)
            reserve(std::max<std::uint32_t>(4, size * 2));
        return *new (data + size++) JSONValue(std::forward<Args>(args)...);
    }
    void erase(std::uint32_t at);
};

// The items of an array, in one compact allocation.
class JSONValue::Array {
public:
    using value_type = JSONValue;
    using iterator = JSONValue*;
    using const_iterator = const JSONValue*;

    Array() = default;
    Array(std::initializer_list<JSONValue> items);

    qsizetype size() const { return m_values.size; }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return m_values.size == 0; }
    const JSONValue& at(qsizetype i) const
    {
        Q_ASSERT(i >= 0 && i < size());
        return m_values.data[i];
    }
    const JSONValue& operator[](qsizetype i) const { return at(i); }
    JSONValue& operator[](qsizetype i)
    {
        Q_ASSERT(i >= 0 && i < size());
        return m_values.data[i];
    }
    const JSONValue& first() const { return at(0); }
    const JSONValue& last() const { return at(size() - 1); }

    void reserve(qsizetype capacity) { m_values.reserve(std::uint32_t(capacity)); }
    void append(JSONValue item) { m_values.emplaceBack(std::move(item)); }

    iterator begin() { return m_values.begin(); }
    iterator end() { return m_values.end(); }
    const_iterator begin() const { return m_values.begin(); }
    const_iterator end() const { return m_values.end(); }
    const_iterator constBegin() const { return begin(); }
    const_iterator constEnd() const { return end(); }

    bool operator==(const Array& other) const { return std::equal(begin(), end(), other.begin(), other.end()); }

private:
    friend class JSONValue;
    Values m_values;
};

// The members of an object with the lookups of a hash: keys and values in two compact arrays (answers'
// objects have a handful of members), with an index once it grows large. Keys are unique. The objects
// of one parse that have the same keys share one array of them.
class JSONValue::Object {
public:
    using Member = std::pair<QString, JSONValue>;

    template <typename V> class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = JSONValue;
        using difference_type = std::ptrdiff_t;
        using reference = V&;
        using pointer = V*;

        Iterator() = default;
        const QString& key() const { return *m_key; }
        reference value() const { return *m_value; }
        reference operator*() const { return *m_value; }
        pointer operator->() const { return m_value; }
        Iterator& operator++()
        {
            ++m_key;
            ++m_value;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const Iterator& other) const { return m_value == other.m_value; }

    private:
        friend class Object;
        Iterator(const QString* key, V* value) : m_key(key), m_value(value) {}

        const QString* m_key = nullptr;
        V* m_value = nullptr;
    };
    using iterator = Iterator<JSONValue>;
    using const_iterator = Iterator<const JSONValue>;

    Object() = default;
    Object(std::initializer_list<Member> members);
    Object(const QHash<QString, JSONValue>& members);
    Object(const Object& other);
    Object(Object&& other) noexcept;
    Object& operator=(Object other) noexcept;
    ~Object();
    // Members whose keys are already unique.
    static Object fromUniqueMembers(std::vector<Member> members);

    qsizetype size() const { return m_values.size; }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return m_values.size == 0; }
    bool contains(const QString& key) const { return indexOf(key) >= 0; }
    JSONValue value(const QString& key, const JSONValue& fallback = JSONValue()) const;
    const_iterator constFind(const QString& key) const;
    const_iterator find(const QString& key) const { return constFind(key); }
    // The value of `key`, looked for at `hint` first and `hint` moved past it: a reader that takes the
    // members in their order finds each with one comparison. None when absent.
    const JSONValue* findFrom(const QString& key, qsizetype& hint) const;
    iterator find(const QString& key);
    QStringList keys() const;

    // Replaces the value of an existing key, or appends the member.
    iterator insert(const QString& key, JSONValue value);
    // Every member of `other`, replacing the values of keys already present.
    void insert(const Object& other);
    JSONValue& operator[](const QString& key);
    qsizetype remove(const QString& key);

    iterator begin() { return iterator(keyTexts(), m_values.begin()); }
    iterator end() { return iterator(keyTexts() + m_values.size, m_values.end()); }
    const_iterator begin() const { return const_iterator(keyTexts(), m_values.begin()); }
    const_iterator end() const { return const_iterator(keyTexts() + m_values.size, m_values.end()); }
    const_iterator constBegin() const { return begin(); }
    const_iterator constEnd() const { return end(); }

private:
    friend class JSONValue;
    struct Keys;

    const QString* keyTexts() const;
    qsizetype indexOf(const QString& key) const;
    // Keys of this object's own, with room for `capacity`.
    void ownKeys(std::uint32_t capacity);
    bool sameKeysAs(const Object& other) const { return m_keys == other.m_keys; }

    Keys* m_keys = nullptr;
    Values m_values;
};

} // namespace DodiZavudiKit

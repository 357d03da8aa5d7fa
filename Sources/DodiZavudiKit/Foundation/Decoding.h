#pragma once

#include "DodiZavudiKit/Foundation/JSONValue.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>

namespace DodiZavudiKit {

// An answer that does not have the shape its model reads. The message names the key, never a value.
class DecodingError : public std::runtime_error {
public:
    explicit DecodingError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// Raw texts of an enumeration: specialise with `static constexpr std::array<std::pair<E,
// std::u16string_view>, N> table` listing every case in declaration order.
template <typename E> struct RawTexts;

template <typename E>
concept RawTextEnum = std::is_enum_v<E> && requires
{
    RawTexts<E>::table;
};

template <RawTextEnum E> QString rawValue(E value)
{
    for (const auto& [item, text] : RawTexts<E>::table)
        if (item == value)
            return QString::fromUtf16(text.data(), qsizetype(text.size()));
    return {};
}

// Exact and case-sensitive, of a QString, a tree's JSONString or a document's string. Shares its form with the
// hand-written fromRaw functions of other types.
template <RawTextEnum E, typename Text> std::optional<E> fromRaw(const Text& text)
{
    for (const auto& [item, raw] : RawTexts<E>::table)
        if (text == QStringView(raw.data(), qsizetype(raw.size())))
            return item;
    return std::nullopt;
}

template <RawTextEnum E> QList<E> allCases()
{
    QList<E> cases;
    for (const auto& entry : RawTexts<E>::table)
        cases.append(entry.first);
    return cases;
}

namespace DecodingDetail {

// A text as a decoder keeps it: the tree lends its UTF-8, a document has made a QString.
inline QString toQString(QString text) { return text; }
inline QString toQString(JSONString text) { return text.toString(); }

} // namespace DecodingDetail

// A JSON value the decoders read: the parsed tree (JSONValue) or a view into a parser's document
// (SimdjsonValue), so the same decoders read both. Each answers the tree's questions; a text, an array
// or an object comes back as a pointer into the tree or as a value made from the document (the tree's
// texts as views).
template <typename V>
concept JSONSource = std::copy_constructible<V> && requires(const V& value, const QString& key)
{
    {
        value.isNull()
        } -> std::same_as<bool>;
    {
        value.ifBool()
        } -> std::same_as<std::optional<bool>>;
    {
        value.ifNumber()
        } -> std::same_as<std::optional<double>>;
    {
        DecodingDetail::toQString(*value.ifString())
        } -> std::same_as<QString>;
    {
        *std::begin(*value.ifArray())
        } -> std::convertible_to<V>;
    value.ifObject()->constFind(key).value();
};

namespace DecodingDetail {

[[noreturn]] void wrongKind(const char* expected);

// What an accessor hands out: the tree lends a pointer into itself, a document makes a value.
template <typename Handle> struct HeldBy {
    using type = typename Handle::value_type;
};
template <typename T> struct HeldBy<T*> {
    using type = T&;
};
template <typename Handle> using Held = typename HeldBy<Handle>::type;

template <typename Handle> Held<Handle> take(Handle handle, const char* expected)
{
    if (!handle)
        wrongKind(expected);
    return std::move(*handle);
}

qint64 wholeNumber(std::optional<double> number);

} // namespace DecodingDetail

template <JSONSource V> auto decodeString(const V& value) -> DecodingDetail::Held<decltype(value.ifString())>
{
    return DecodingDetail::take(value.ifString(), "a string");
}

template <JSONSource V> auto decodeArray(const V& value) -> DecodingDetail::Held<decltype(value.ifArray())>
{
    return DecodingDetail::take(value.ifArray(), "an array");
}

template <JSONSource V> auto decodeObject(const V& value) -> DecodingDetail::Held<decltype(value.ifObject())>
{
    return DecodingDetail::take(value.ifObject(), "an object");
}

// The tree itself, for decoders written for the tree alone; a document's value is copied into one.
inline const JSONValue& asTree(const JSONValue& value) { return value; }

// Marks the decoder of an object an answer repeats by the thousand (a day table's cell, a chart's
// point): it is built with every call inside it inlined, where the compiler would leave a call for
// each member and each text.
#define DZ_DECODER_INLINED [[gnu::flatten]]

// How one JSON value becomes a C++ value: all or nothing, by the shared rules. Booleans take only
// true and false, integers only whole numbers within 64 bits, enumerations only their raw texts;
// a model type reads itself with `template <JSONSource V> static T decode(const V&)`, or with
// `static T decode(const JSONValue&)` when it reads the tree alone.
template <typename T> struct Decoder {
    template <JSONSource V>
    requires requires(const V& value) { T::decode(value); }
    static T decode(const V& value) { return T::decode(value); }
};

template <typename T, JSONSource V = JSONValue> T decodeValue(const V& value)
{
    if constexpr (requires { Decoder<T>::decode(value); })
        return Decoder<T>::decode(value);
    else
        return Decoder<T>::decode(asTree(value));
}

template <> struct Decoder<bool> {
    template <JSONSource V> static bool decode(const V& value)
    {
        if (const std::optional<bool> flag = value.ifBool())
            return *flag;
        DecodingDetail::wrongKind("a boolean");
    }
};
template <> struct Decoder<qint64> {
    template <JSONSource V> static qint64 decode(const V& value)
    {
        return DecodingDetail::wholeNumber(value.ifNumber());
    }
};
template <> struct Decoder<double> {
    template <JSONSource V> static double decode(const V& value)
    {
        if (const std::optional<double> number = value.ifNumber())
            return *number;
        DecodingDetail::wrongKind("a number");
    }
};
template <> struct Decoder<QString> {
    template <JSONSource V> static QString decode(const V& value)
    {
        return DecodingDetail::toQString(decodeString(value));
    }
};
template <> struct Decoder<JSONValue> {
    template <JSONSource V> static JSONValue decode(const V& value) { return asTree(value); }
};

template <RawTextEnum E> struct Decoder<E> {
    template <JSONSource V> static E decode(const V& value)
    {
        if (const std::optional<E> item = fromRaw<E>(decodeString(value)))
            return *item;
        throw DecodingError(QStringLiteral("unknown raw text"));
    }
};

namespace DecodingDetail {

// The list of what `make(element, at)` builds at `at` of each element of the array, where it tells
// that it built one. Each is built in the list's storage, reserved to the array's size, so none is
// moved there and no moved-from element is left to destroy; one that throws leaves the others to the
// list.
template <typename T, typename Array, typename Make> QList<T> listBuiltInPlace(const Array& elements, const Make& make)
{
    QArrayDataPointer<T> data(QTypedArrayData<T>::allocate(qsizetype(elements.size())));
    for (const auto& element : elements)
        if (make(element, data.data() + data.size))
            ++data.size;
    return QList<T>(std::move(data));
}

} // namespace DecodingDetail

template <typename T> struct Decoder<QList<T>> {
    template <JSONSource V> static QList<T> decode(const V& value)
    {
        return DecodingDetail::listBuiltInPlace<T>(decodeArray(value), [](const auto& element, T* at) {
            new (at) T(decodeValue<T>(element));
            return true;
        });
    }
};

// Keys repeated in one object: the last one wins, as in the tree.
template <typename T> struct Decoder<QHash<QString, T>> {
    template <JSONSource V> static QHash<QString, T> decode(const V& value)
    {
        QHash<QString, T> map;
        const auto& object = decodeObject(value);
        for (auto it = object.begin(); it != object.end(); ++it)
            map.insert(it.key(), decodeValue<T>(it.value()));
        return map;
    }
};

// A member's name as a decoder asks for it. Written as a literal (u"days"), it also carries its bytes
// packed by the compiler, so that a document compares its keys with it in place.
class MemberName {
public:
    // An ASCII name of up to 16 characters: its length and its bytes as two little-endian words, zero
    // past its end.
    struct Packed {
        std::uint32_t length;
        std::array<std::uint64_t, 2> words;
    };
    static constexpr std::size_t longestPacked = 16;

    template <std::size_t N> consteval MemberName(const char16_t (&text)[N]) : m_text(text), m_size(N - 1)
    {
        if (m_size > longestPacked)
            return;
        for (std::size_t i = 0; i < m_size; ++i) {
            if (text[i] >= 0x80)
                return;
            m_packed.words[i / 8] |= std::uint64_t(text[i]) << (8 * (i % 8));
        }
        m_packed.length = std::uint32_t(m_size);
        m_isPacked = true;
    }
    MemberName(const QString& text)
        : m_text(reinterpret_cast<const char16_t*>(text.constData())), m_size(std::size_t(text.size()))
    {
    }

    QStringView text() const { return QStringView(m_text, qsizetype(m_size)); }
    // None for a name given as a QString, longer or not ASCII.
    const Packed* packed() const { return m_isPacked ? &m_packed : nullptr; }

private:
    const char16_t* m_text;
    std::size_t m_size;
    Packed m_packed{};
    bool m_isPacked = false;
};

// The members of one answer object. A missing member and a null one are both absent. Keeps its own
// (shared) copy of the value, so a reader made from a temporary stays valid.
template <JSONSource V> class ObjectReaderOf {
public:
    explicit ObjectReaderOf(V value) : m_value(std::move(value)), m_object(m_value.ifObject())
    {
        if (!m_object)
            DecodingDetail::wrongKind("an object");
    }

    // The member's value; null when absent. The tree lends it, a document makes it.
    using Member = decltype(std::declval<const V&>().ifObject()->constFind(QString()).value());

    Member member(const MemberName& key) const
    {
        static const std::remove_cvref_t<Member> absent;
        if constexpr (requires { m_object->find(key, m_cursor); }) {
            const auto found = m_object->find(key, m_cursor);
            return found ? *found : absent;
        } else {
            const auto found = m_object->constFind(QString::fromRawData(key.text().data(), key.text().size()));
            if (found == m_object->constEnd())
                return absent;
            return found.value();
        }
    }

    template <typename T> T required(const MemberName& key) const
    {
        const auto& value = member(key);
        if (value.isNull())
            throw DecodingError(QStringLiteral("missing required key ") + key.text().toString());
        return decodeAt<T>(key, value);
    }

    // Absent or null gives none; a value of another kind still refuses the answer.
    template <typename T> std::optional<T> optional(const MemberName& key) const
    {
        const auto& value = member(key);
        if (value.isNull())
            return std::nullopt;
        return decodeAt<T>(key, value);
    }

    const auto& object() const { return *m_object; }

private:
    template <typename T, typename Value> static T decodeAt(const MemberName& key, const Value& value)
    {
        try {
            return decodeValue<T>(value);
        } catch (const DecodingError& error) {
            throw DecodingError(key.text().toString() + QStringLiteral(": ") + QString::fromUtf8(error.what()));
        }
    }

    using Object = std::remove_cvref_t<decltype(*std::declval<const V&>().ifObject())>;
    template <typename O> struct CursorOf {
        struct type {};
    };
    template <typename O>
    requires requires { typename O::Cursor; }
    struct CursorOf<O> {
        using type = typename O::Cursor;
    };

    V m_value;
    decltype(std::declval<const V&>().ifObject()) m_object;
    // What a source learns of the object while its members are read, where it keeps anything.
    [[no_unique_address]] mutable typename CursorOf<Object>::type m_cursor;
};

using ObjectReader = ObjectReaderOf<JSONValue>;

// How a C++ value becomes JSON; a model type writes itself with `JSONValue encode() const`.
template <typename T> JSONValue encodeValue(const T& value)
{
    if constexpr (RawTextEnum<T>)
        return JSONValue(rawValue(value));
    else if constexpr (std::same_as<T, JSONValue> || std::same_as<T, bool> || std::same_as<T, double> ||
                       std::same_as<T, qint64> || std::same_as<T, QString>)
        return JSONValue(value);
    else
        return value.encode();
}

template <typename T> JSONValue encodeValue(const QList<T>& list)
{
    JSONValue::Array array;
    array.reserve(list.size());
    for (const T& element : list)
        array.append(encodeValue(element));
    return JSONValue(std::move(array));
}

// Builds one params object; each optional member is written by the rule its record states.
class ObjectWriter {
public:
    template <typename T> ObjectWriter& always(const QString& key, const T& value)
    {
        m_object.insert(key, encodeValue(value));
        return *this;
    }

    template <typename T> ObjectWriter& ifSet(const QString& key, const std::optional<T>& value)
    {
        if (value)
            always(key, *value);
        return *this;
    }

    // Null when absent.
    template <typename T> ObjectWriter& orNull(const QString& key, const std::optional<T>& value)
    {
        m_object.insert(key, value ? encodeValue(*value) : JSONValue());
        return *this;
    }

    // Three states: left out when not given, null when given as none.
    template <typename T> ObjectWriter& ifGiven(const QString& key, const std::optional<std::optional<T>>& value)
    {
        if (value)
            orNull(key, *value);
        return *this;
    }

    JSONValue value() const { return JSONValue(m_object); }

private:
    JSONValue::Object m_object;
};

} // namespace DodiZavudiKit

#pragma once

#include "DodiZavudiKit/Foundation/JSONValue.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <concepts>
#include <optional>
#include <stdexcept>
#include <string_view>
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
concept RawTextEnum = std::is_enum_v<E> && requires { RawTexts<E>::table; };

template <RawTextEnum E> QString rawValue(E value)
{
    for (const auto& [item, text] : RawTexts<E>::table)
        if (item == value)
            return QString::fromUtf16(text.data(), qsizetype(text.size()));
    return {};
}

// Exact and case-sensitive. Shares its form with the hand-written fromRaw functions of other types.
template <RawTextEnum E> std::optional<E> fromRaw(const QString& text)
{
    for (const auto& [item, raw] : RawTexts<E>::table)
        if (QStringView(raw.data(), qsizetype(raw.size())) == text)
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

// How one JSON value becomes a C++ value: all or nothing, by the shared rules. Booleans take only
// true and false, integers only whole numbers within 64 bits, enumerations only their raw texts;
// a model type reads itself with `static T decode(const JSONValue&)`.
template <typename T> struct Decoder {
    static T decode(const JSONValue& value) { return T::decode(value); }
};

template <typename T> T decodeValue(const JSONValue& value) { return Decoder<T>::decode(value); }

template <> struct Decoder<bool> {
    static bool decode(const JSONValue& value);
};
template <> struct Decoder<qint64> {
    static qint64 decode(const JSONValue& value);
};
template <> struct Decoder<double> {
    static double decode(const JSONValue& value);
};
template <> struct Decoder<QString> {
    static QString decode(const JSONValue& value);
};
template <> struct Decoder<JSONValue> {
    static JSONValue decode(const JSONValue& value) { return value; }
};

const QString& decodeString(const JSONValue& value);
const JSONValue::Array& decodeArray(const JSONValue& value);
const JSONValue::Object& decodeObject(const JSONValue& value);

template <RawTextEnum E> struct Decoder<E> {
    static E decode(const JSONValue& value)
    {
        if (const std::optional<E> item = fromRaw<E>(decodeString(value)))
            return *item;
        throw DecodingError(QStringLiteral("unknown raw text"));
    }
};

template <typename T> struct Decoder<QList<T>> {
    static QList<T> decode(const JSONValue& value)
    {
        QList<T> list;
        for (const JSONValue& element : decodeArray(value))
            list.append(decodeValue<T>(element));
        return list;
    }
};

template <typename T> struct Decoder<QHash<QString, T>> {
    static QHash<QString, T> decode(const JSONValue& value)
    {
        QHash<QString, T> map;
        const JSONValue::Object& object = decodeObject(value);
        for (auto it = object.begin(); it != object.end(); ++it)
            map.insert(it.key(), decodeValue<T>(it.value()));
        return map;
    }
};

// The members of one answer object. A missing member and a null one are both absent. Keeps its own
// (shared) copy of the value, so a reader made from a temporary stays valid.
class ObjectReader {
public:
    explicit ObjectReader(JSONValue value) : m_value(std::move(value)), m_object(&decodeObject(m_value)) {}

    // The member's value; null when absent.
    const JSONValue& member(const QString& key) const;

    template <typename T> T required(const QString& key) const
    {
        const JSONValue& value = member(key);
        if (value.isNull())
            throw DecodingError(QStringLiteral("missing required key ") + key);
        return decodeAt<T>(key, value);
    }

    // Absent or null gives none; a value of another kind still refuses the answer.
    template <typename T> std::optional<T> optional(const QString& key) const
    {
        const JSONValue& value = member(key);
        if (value.isNull())
            return std::nullopt;
        return decodeAt<T>(key, value);
    }

    const JSONValue::Object& object() const { return *m_object; }

private:
    template <typename T> static T decodeAt(const QString& key, const JSONValue& value)
    {
        try {
            return decodeValue<T>(value);
        } catch (const DecodingError& error) {
            throw DecodingError(key + QStringLiteral(": ") + QString::fromUtf8(error.what()));
        }
    }

    JSONValue m_value;
    const JSONValue::Object* m_object;
};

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

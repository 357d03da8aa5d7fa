#pragma once

#include "BramwickLinkCore/JSON/JSONValue.h"
#include "BramwickLinkCore/JSON/RawValue.h"

#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>
#include <type_traits>

namespace BramwickLinkCore {

// A JSON value that does not have the shape a link record needs.
class JSONDecodeError : public std::runtime_error {
public:
    explicit JSONDecodeError(const QString& description) : std::runtime_error(description.toStdString()) {}
};

// A record that cannot be written; the description names the member.
class JSONEncodeError : public std::runtime_error {
public:
    explicit JSONEncodeError(const QString& description) : std::runtime_error(description.toStdString()) {}
};

// The lenient record rules shared by every link format: unknown members are ignored, a missing or
// null optional member is absent, and a missing required member or a wrong type fails the record.
namespace JSONDecoding {

const JSONValue::Object& object(const JSONValue& value);
// The member when present, JSON null included; nullptr when absent.
const JSONValue* member(const JSONValue::Object& object, const QString& key);
// The member when present and not null.
const JSONValue* optionalMember(const JSONValue::Object& object, const QString& key);
const JSONValue& requiredMember(const JSONValue::Object& object, const QString& key);

// A number that is integral and fits a signed 64-bit integer.
std::optional<qint64> int64Value(const JSONValue& value);

QString string(const JSONValue& value, const QString& what);
bool boolean(const JSONValue& value, const QString& what);
qint64 int64(const JSONValue& value, const QString& what);

QString requiredString(const JSONValue::Object& object, const QString& key);
std::optional<QString> optionalString(const JSONValue::Object& object, const QString& key);
bool requiredBool(const JSONValue::Object& object, const QString& key);
qint64 requiredInt64(const JSONValue::Object& object, const QString& key);
std::optional<qint64> optionalInt64(const JSONValue::Object& object, const QString& key);

const JSONValue::Array& requiredArray(const JSONValue::Object& object, const QString& key);

// The items of a required array, each decoded by `decode`.
template <typename Decode> auto requiredList(const JSONValue::Object& object, const QString& key, Decode decode)
{
    QList<std::invoke_result_t<Decode, const JSONValue&>> items;
    for (const JSONValue& item : requiredArray(object, key))
        items.append(decode(item));
    return items;
}

// A text that must be one of an enumeration's raw values.
template <typename E> E requiredRaw(const JSONValue::Object& object, const QString& key)
{
    const std::optional<E> value = fromRaw<E>(requiredString(object, key));
    if (!value)
        throw JSONDecodeError(key);
    return *value;
}

} // namespace JSONDecoding

// The array of a list's items, each encoded by `encode`.
template <typename List, typename Encode> JSONValue::Array arrayOf(const List& items, Encode encode)
{
    JSONValue::Array array;
    for (const auto& item : items)
        array.push_back(encode(item));
    return array;
}

// Leaves an absent optional member out instead of writing null.
template <typename T> void insertIfPresent(JSONValue::Object& object, const QString& key, const std::optional<T>& value)
{
    if (value)
        object.insert_or_assign(key, JSONValue(*value));
}

} // namespace BramwickLinkCore

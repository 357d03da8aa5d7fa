/*
 * Reads typed fields out of a parsed JSON value and throws JSONDecodeError when the shape is
 * wrong. The member lookups return pointers into the object they are given, and the typed readers
 * fetch through them, then check the kind and name the key in the error. Optional readers treat
 * null as absent, yet a present value of the wrong type still throws. References and pointers stay
 * usable only while that object lives.
 */
#include "BramwickLinkCore/JSON/JSONDecoding.h"

#include <cmath>

namespace BramwickLinkCore::JSONDecoding {

const JSONValue::Object& object(const JSONValue& value)
{
    if (const auto* members = value.object())
        return *members;
    throw JSONDecodeError(QStringLiteral("Kein JSON-Objekt"));
}

const JSONValue* member(const JSONValue::Object& object, const QString& key)
{
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &it->second;
}

const JSONValue* optionalMember(const JSONValue::Object& object, const QString& key)
{
    const JSONValue* value = member(object, key);
    return value && !value->isNull() ? value : nullptr;
}

// Null counts as present here; the typed readers reject it afterwards, so {"id":null} read with
// requiredString fails in string() with "id".
const JSONValue& requiredMember(const JSONValue::Object& object, const QString& key)
{
    if (const JSONValue* value = member(object, key))
        return *value;
    throw JSONDecodeError(key);
}

const JSONValue::Array& requiredArray(const JSONValue::Object& object, const QString& key)
{
    if (const JSONValue::Array* items = requiredMember(object, key).array())
        return *items;
    throw JSONDecodeError(key);
}

std::optional<qint64> int64Value(const JSONValue& value)
{
    const double* number = value.number();
    constexpr double limit = 9223372036854775808.0; // 2^63
    // The test must precede the cast, which is undefined out of range. 1.5 fails the trunc
    // comparison, NaN differs from itself, and infinity fails the limits. -2^63 is accepted and
    // 2^63 refused, as the largest qint64 is 2^63 - 1.
    if (!number || std::trunc(*number) != *number || *number < -limit || *number >= limit)
        return std::nullopt;
    return static_cast<qint64>(*number);
}

QString string(const JSONValue& value, const QString& what)
{
    if (const QString* text = value.string())
        return *text;
    throw JSONDecodeError(what);
}

bool boolean(const JSONValue& value, const QString& what)
{
    if (const bool* flag = value.boolValue())
        return *flag;
    throw JSONDecodeError(what);
}

qint64 int64(const JSONValue& value, const QString& what)
{
    if (const auto number = int64Value(value))
        return *number;
    throw JSONDecodeError(what);
}

QString requiredString(const JSONValue::Object& object, const QString& key)
{
    return string(requiredMember(object, key), key);
}

std::optional<QString> optionalString(const JSONValue::Object& object, const QString& key)
{
    const JSONValue* value = optionalMember(object, key);
    return value ? std::optional(string(*value, key)) : std::nullopt;
}

bool requiredBool(const JSONValue::Object& object, const QString& key)
{
    return boolean(requiredMember(object, key), key);
}

qint64 requiredInt64(const JSONValue::Object& object, const QString& key)
{
    return int64(requiredMember(object, key), key);
}

std::optional<qint64> optionalInt64(const JSONValue::Object& object, const QString& key)
{
    const JSONValue* value = optionalMember(object, key);
    return value ? std::optional(int64(*value, key)) : std::nullopt;
}

} // namespace BramwickLinkCore::JSONDecoding

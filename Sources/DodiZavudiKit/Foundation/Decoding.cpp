#include "DodiZavudiKit/Foundation/Decoding.h"

#include <cmath>

namespace DodiZavudiKit {

namespace {

const JSONValue nullValue;

[[noreturn]] void wrongKind(const char* expected)
{
    throw DecodingError(QStringLiteral("expected ") + QLatin1String(expected));
}

} // namespace

bool Decoder<bool>::decode(const JSONValue& value)
{
    if (const std::optional<bool> flag = value.ifBool())
        return *flag;
    wrongKind("a boolean");
}

qint64 Decoder<qint64>::decode(const JSONValue& value)
{
    // Whole numbers only, and only those a 64-bit integer holds: [-2^63, 2^63).
    constexpr double limit = 9223372036854775808.0;
    const std::optional<double> number = value.ifNumber();
    if (!number || !std::isfinite(*number) || std::trunc(*number) != *number || *number < -limit ||
        *number >= limit)
        wrongKind("an integer");
    return qint64(*number);
}

double Decoder<double>::decode(const JSONValue& value)
{
    if (const std::optional<double> number = value.ifNumber())
        return *number;
    wrongKind("a number");
}

QString Decoder<QString>::decode(const JSONValue& value) { return decodeString(value); }

const QString& decodeString(const JSONValue& value)
{
    if (const QString* text = value.ifString())
        return *text;
    wrongKind("a string");
}

const JSONValue::Array& decodeArray(const JSONValue& value)
{
    if (const JSONValue::Array* array = value.ifArray())
        return *array;
    wrongKind("an array");
}

const JSONValue::Object& decodeObject(const JSONValue& value)
{
    if (const JSONValue::Object* object = value.ifObject())
        return *object;
    wrongKind("an object");
}

const JSONValue& ObjectReader::member(const QString& key) const
{
    const auto it = m_object->constFind(key);
    return it == m_object->constEnd() ? nullValue : it.value();
}

} // namespace DodiZavudiKit

#include "DodiZavudiKit/Foundation/JSONValue.h"

#include "Platform/JSONEngine.h"

#include <cmath>

namespace DodiZavudiKit {

namespace {

namespace Engine = Platform::JSONEngine;

const char* message(Engine::SyntaxError kind)
{
    using enum Engine::SyntaxError;
    switch (kind) {
    case noValue: return "Kein JSON-Wert";
    case trailingCharacters: return "Zeichen nach dem JSON-Wert";
    case tooDeep: return "JSON zu tief verschachtelt";
    case unterminatedArray: return "Array nicht abgeschlossen";
    case unterminatedObject: return "Objekt nicht abgeschlossen";
    case expectedArraySeparator:
    case expectedObjectSeparator: return "Komma erwartet";
    case expectedKey: return "Schlüssel erwartet";
    case expectedColon: return "Doppelpunkt erwartet";
    case badUnicodeEscape: return "Ungültige Unicode-Maskierung";
    case loneSurrogate: return "Einzelnes Ersatzzeichen";
    case unterminatedString: return "Zeichenkette nicht abgeschlossen";
    case controlCharacter: return "Steuerzeichen in Zeichenkette";
    case invalidUtf8: return "Ungültiges UTF-8";
    case badEscape: return "Ungültige Maskierung";
    case missingIntegerDigits:
    case missingFractionDigits:
    case missingExponentDigits: return "Ziffer erwartet";
    case numberOverflow:
    case numberUnderflow: return "Zahl zu groß";
    }
    return "Kein JSON-Wert";
}

struct Builder : Engine::ScalarBuilder<JSONValue> {
    static JSONValue array(std::span<JSONValue> items)
    {
        JSONValue::Array array;
        array.reserve(qsizetype(items.size()));
        for (JSONValue& item : items)
            array.append(std::move(item));
        return JSONValue(std::move(array));
    }

    static JSONValue object(std::span<QString> keys, std::span<JSONValue> values)
    {
        return JSONValue(JSONValue::Object::fromUniqueMembers(Engine::lastMembers(keys, values)));
    }
};

bool canonicallyEqual(const QString& a, const QString& b)
{
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

const JSONValue* findCanonicalKey(const JSONValue::Object& object, const QString& key)
{
    if (auto it = object.constFind(key); it != object.constEnd())
        return &it.value();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        if (canonicallyEqual(it.key(), key))
            return &it.value();
    return nullptr;
}

} // namespace

JSONValue::Object::Object(std::initializer_list<Member> members)
{
    for (const Member& member : members)
        insert(member.first, member.second);
}

JSONValue::Object::Object(const QHash<QString, JSONValue>& members)
{
    m_members.reserve(std::size_t(members.size()));
    for (auto it = members.constBegin(); it != members.constEnd(); ++it)
        m_members.emplace_back(it.key(), it.value());
    rebuildIndex();
}

JSONValue::Object JSONValue::Object::fromUniqueMembers(std::vector<Member> members)
{
    Object object;
    object.m_members = std::move(members);
    object.rebuildIndex();
    return object;
}

namespace {
// Up to this many members a scan beats hashing the key.
constexpr std::size_t scanUpTo = 16;
} // namespace

void JSONValue::Object::rebuildIndex()
{
    m_index.clear();
    if (m_members.size() <= scanUpTo)
        return;
    m_index.reserve(qsizetype(m_members.size()));
    for (std::size_t i = 0; i < m_members.size(); ++i)
        m_index.insert(m_members[i].first, qsizetype(i));
}

qsizetype JSONValue::Object::indexOf(const QString& key) const
{
    if (!m_index.isEmpty())
        return m_index.value(key, -1);
    for (std::size_t i = 0; i < m_members.size(); ++i)
        if (m_members[i].first == key)
            return qsizetype(i);
    return -1;
}

JSONValue JSONValue::Object::value(const QString& key, const JSONValue& fallback) const
{
    const qsizetype i = indexOf(key);
    return i < 0 ? fallback : m_members[std::size_t(i)].second;
}

JSONValue::Object::const_iterator JSONValue::Object::constFind(const QString& key) const
{
    const qsizetype i = indexOf(key);
    return i < 0 ? constEnd() : const_iterator(m_members.begin() + i);
}

JSONValue::Object::iterator JSONValue::Object::find(const QString& key)
{
    const qsizetype i = indexOf(key);
    return i < 0 ? end() : iterator(m_members.begin() + i);
}

QStringList JSONValue::Object::keys() const
{
    QStringList keys;
    keys.reserve(size());
    for (const Member& member : m_members)
        keys.append(member.first);
    return keys;
}

JSONValue::Object::iterator JSONValue::Object::insert(const QString& key, JSONValue value)
{
    if (const qsizetype i = indexOf(key); i >= 0) {
        m_members[std::size_t(i)].second = std::move(value);
        return iterator(m_members.begin() + i);
    }
    m_members.emplace_back(key, std::move(value));
    if (!m_index.isEmpty())
        m_index.insert(key, size() - 1);
    else if (m_members.size() > scanUpTo)
        rebuildIndex();
    return iterator(m_members.end() - 1);
}

void JSONValue::Object::insert(const Object& other)
{
    for (const Member& member : other.m_members)
        insert(member.first, member.second);
}

JSONValue& JSONValue::Object::operator[](const QString& key)
{
    if (const qsizetype i = indexOf(key); i >= 0)
        return m_members[std::size_t(i)].second;
    return insert(key, JSONValue()).value();
}

qsizetype JSONValue::Object::remove(const QString& key)
{
    const qsizetype i = indexOf(key);
    if (i < 0)
        return 0;
    m_members.erase(m_members.begin() + i);
    rebuildIndex();
    return 1;
}

JSONValue::JSONValue(Array value) : m_value(std::make_shared<const Array>(std::move(value))) {}
JSONValue::JSONValue(Object value) : m_value(std::make_shared<const Object>(std::move(value))) {}

std::optional<bool> JSONValue::ifBool() const
{
    if (const bool* b = std::get_if<bool>(&m_value))
        return *b;
    return std::nullopt;
}

std::optional<double> JSONValue::ifNumber() const
{
    if (const double* d = std::get_if<double>(&m_value))
        return *d;
    return std::nullopt;
}

const QString* JSONValue::ifString() const { return std::get_if<QString>(&m_value); }

const JSONValue::Array* JSONValue::ifArray() const
{
    const auto* array = std::get_if<std::shared_ptr<const Array>>(&m_value);
    return array ? array->get() : nullptr;
}

const JSONValue::Object* JSONValue::ifObject() const
{
    const auto* object = std::get_if<std::shared_ptr<const Object>>(&m_value);
    return object ? object->get() : nullptr;
}

JSONValue JSONValue::parse(QByteArrayView text)
{
    Builder builder;
    try {
        return Engine::read(text, {.maxDepth = maxDepth, .underflowIsZero = true}, builder);
    } catch (const Engine::Failure& failure) {
        throw JSONError(message(failure.kind));
    }
}

QByteArray JSONValue::serialize() const
{
    QByteArray out;
    serialize(out);
    return out;
}

void JSONValue::serialize(QByteArray& out) const
{
    switch (kind()) {
    case Kind::Bool: out += *ifBool() ? "true" : "false"; break;
    case Kind::Number:
        if (!Engine::writeNumber(out, *ifNumber(), true))
            throw JSONError("Zahl nicht als JSON darstellbar");
        break;
    case Kind::String: Engine::writeString(out, *ifString(), true); break;
    case Kind::Array: {
        out += '[';
        bool first = true;
        for (const JSONValue& item : *ifArray()) {
            if (!first)
                out += ',';
            first = false;
            item.serialize(out);
        }
        out += ']';
        break;
    }
    case Kind::Object: {
        out += '{';
        bool first = true;
        const Object& object = *ifObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            if (!first)
                out += ',';
            first = false;
            Engine::writeString(out, it.key(), true);
            out += ':';
            it.value().serialize(out);
        }
        out += '}';
        break;
    }
    case Kind::Null: out += "null"; break;
    }
}

bool JSONValue::operator==(const JSONValue& other) const
{
    if (kind() != other.kind())
        return false;
    switch (kind()) {
    case Kind::Bool: return *ifBool() == *other.ifBool();
    case Kind::Number: return *ifNumber() == *other.ifNumber();
    case Kind::String: return canonicallyEqual(*ifString(), *other.ifString());
    case Kind::Array: return *ifArray() == *other.ifArray();
    case Kind::Object: {
        const Object& a = *ifObject();
        const Object& b = *other.ifObject();
        if (a.size() != b.size())
            return false;
        for (auto it = a.constBegin(); it != a.constEnd(); ++it) {
            const JSONValue* match = findCanonicalKey(b, it.key());
            if (!match || !(*match == it.value()))
                return false;
        }
        return true;
    }
    case Kind::Null: return true;
    }
    return false;
}

} // namespace DodiZavudiKit

#include "BramwickLinkCore/JSON/JSONValue.h"

#include "Platform/JSONEngine.h"

namespace BramwickLinkCore {

JSONValue::Kind JSONValue::kind() const
{
    switch (m_value.index()) {
    case 0: return Kind::Bool;
    case 1: return Kind::Number;
    case 2: return Kind::String;
    case 3: return Kind::Array;
    case 4: return Kind::Object;
    default: return Kind::Null;
    }
}

namespace {

namespace Engine = Platform::JSONEngine;

const char* message(Engine::SyntaxError kind)
{
    using enum Engine::SyntaxError;
    switch (kind) {
    case noValue:
    case missingIntegerDigits: return "Kein JSON-Wert";
    case trailingCharacters: return "Zeichen nach dem JSON-Wert";
    case tooDeep: return "JSON zu tief verschachtelt";
    case unterminatedArray: return "Unvollständiges Array";
    case unterminatedObject: return "Unvollständiges Objekt";
    case expectedArraySeparator:
    case expectedObjectSeparator: return "Komma oder Klammer erwartet";
    case expectedKey: return "Schlüssel erwartet";
    case expectedColon: return "Doppelpunkt erwartet";
    case badUnicodeEscape: return "Ungültige Unicode-Folge";
    case loneSurrogate: return "Einzelnes Ersatzzeichen";
    case unterminatedString: return "Unvollständiger Text";
    case controlCharacter: return "Steuerzeichen im Text";
    case invalidUtf8: return "Ungültiges UTF-8";
    case badEscape: return "Ungültige Escape-Folge";
    case missingFractionDigits: return "Ziffern nach dem Punkt erwartet";
    case missingExponentDigits: return "Ziffern im Exponenten erwartet";
    case numberOverflow:
    case numberUnderflow: return "Zahl ausserhalb des Bereichs";
    }
    return "Kein JSON-Wert";
}

struct Builder : Engine::ScalarBuilder<JSONValue> {
    static JSONValue array(std::span<JSONValue> items)
    {
        return JSONValue::Array(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    }

    static JSONValue object(std::span<QString> keys, std::span<JSONValue> values)
    {
        return JSONValue::Object::fromUniqueMembers(Engine::lastMembers(keys, values));
    }
};

class Writer {
public:
    explicit Writer(JSONWriteOptions options) : m_options(options) {}

    bool write(const JSONValue& value, int indent)
    {
        switch (value.kind()) {
        case JSONValue::Kind::Null: m_out += "null"; return true;
        case JSONValue::Kind::Bool: m_out += *value.boolValue() ? "true" : "false"; return true;
        case JSONValue::Kind::Number: return writeNumber(*value.number());
        case JSONValue::Kind::String: writeString(*value.string()); return true;
        case JSONValue::Kind::Array: return writeArray(*value.array(), indent);
        case JSONValue::Kind::Object: return writeObject(*value.object(), indent);
        }
        return false;
    }

    QByteArray take() { return std::move(m_out); }

private:
    bool pretty() const { return m_options.layout == JSONLayout::Pretty; }

    void newline(int indent)
    {
        m_out += '\n';
        m_out += QByteArray(indent * 2, ' ');
    }

    bool writeNumber(double value) { return Engine::writeNumber(m_out, value, false); }

    void writeString(const QString& text) { Engine::writeString(m_out, text, m_options.escapeSlashes); }

    template <typename Items, typename WriteItem>
    bool writeContainer(char open, char close, const Items& items, int indent, WriteItem writeItem)
    {
        m_out += open;
        if (pretty())
            newline(items.empty() ? 0 : indent + 1);
        bool first = true;
        for (const auto& item : items) {
            if (!first) {
                m_out += ',';
                if (pretty())
                    newline(indent + 1);
            }
            first = false;
            if (!writeItem(item))
                return false;
        }
        if (pretty())
            newline(indent);
        m_out += close;
        return true;
    }

    bool writeArray(const JSONValue::Array& items, int indent)
    {
        return writeContainer('[', ']', items, indent, [&](const JSONValue& item) { return write(item, indent + 1); });
    }

    bool writeObject(const JSONValue::Object& members, int indent)
    {
        return writeContainer('{', '}', members, indent, [&](const auto& member) {
            writeString(member.first);
            m_out += pretty() ? " : " : ":";
            return write(member.second, indent + 1);
        });
    }

    JSONWriteOptions m_options;
    QByteArray m_out;
};

} // namespace

bool JSONValue::operator==(const JSONValue& other) const { return m_value == other.m_value; }

JSONValue JSON::parse(const QByteArray& text, JSONReadOptions options)
{
    Builder builder;
    try {
        return Engine::read(text, {.maxDepth = options.maxDepth, .underflowIsZero = false}, builder);
    } catch (const Engine::Failure& failure) {
        throw JSONParseError(message(failure.kind));
    }
}

std::optional<QByteArray> JSON::write(const JSONValue& value, JSONWriteOptions options)
{
    Writer writer(options);
    if (!writer.write(value, 0))
        return std::nullopt;
    return writer.take();
}

} // namespace BramwickLinkCore

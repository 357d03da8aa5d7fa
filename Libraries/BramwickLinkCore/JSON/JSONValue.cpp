#include "BramwickLinkCore/JSON/JSONValue.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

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

class Reader {
public:
    Reader(const QByteArray& text, int maxDepth) : m_p(text.constData()), m_end(text.constData() + text.size()), m_maxDepth(maxDepth) {}

    JSONValue document()
    {
        skipSpace();
        JSONValue value = parseValue(0);
        skipSpace();
        if (m_p != m_end)
            fail("Zeichen nach dem JSON-Wert");
        return value;
    }

private:
    [[noreturn]] static void fail(const char* what) { throw JSONParseError(what); }

    void skipSpace()
    {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\n' || *m_p == '\r'))
            ++m_p;
    }

    bool consume(const char* literal)
    {
        const char* p = m_p;
        for (; *literal; ++literal, ++p)
            if (p == m_end || *p != *literal)
                return false;
        m_p = p;
        return true;
    }

    JSONValue parseValue(int depth)
    {
        if (m_p == m_end)
            fail("Kein JSON-Wert");
        switch (*m_p) {
        case '{': return parseObject(depth + 1);
        case '[': return parseArray(depth + 1);
        case '"': return parseString();
        case 't': if (consume("true")) return true; break;
        case 'f': if (consume("false")) return false; break;
        case 'n': if (consume("null")) return nullptr; break;
        default: return parseNumber();
        }
        fail("Kein JSON-Wert");
    }

    void enter(int depth) const
    {
        if (depth > m_maxDepth)
            fail("JSON zu tief verschachtelt");
    }

    JSONValue parseArray(int depth)
    {
        enter(depth);
        ++m_p;
        JSONValue::Array items;
        skipSpace();
        if (m_p != m_end && *m_p == ']') {
            ++m_p;
            return items;
        }
        for (;;) {
            skipSpace();
            items.push_back(parseValue(depth));
            skipSpace();
            if (m_p == m_end)
                fail("Unvollständiges Array");
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p != ']')
                fail("Komma oder Klammer erwartet");
            ++m_p;
            return items;
        }
    }

    JSONValue parseObject(int depth)
    {
        enter(depth);
        ++m_p;
        JSONValue::Object members;
        skipSpace();
        if (m_p != m_end && *m_p == '}') {
            ++m_p;
            return members;
        }
        for (;;) {
            skipSpace();
            if (m_p == m_end || *m_p != '"')
                fail("Schlüssel erwartet");
            QString key = *parseString().string();
            skipSpace();
            if (m_p == m_end || *m_p != ':')
                fail("Doppelpunkt erwartet");
            ++m_p;
            skipSpace();
            members.insert_or_assign(std::move(key), parseValue(depth));
            skipSpace();
            if (m_p == m_end)
                fail("Unvollständiges Objekt");
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p != '}')
                fail("Komma oder Klammer erwartet");
            ++m_p;
            return members;
        }
    }

    JSONValue parseNumber()
    {
        const char* start = m_p;
        auto digits = [&] {
            const char* from = m_p;
            while (m_p != m_end && *m_p >= '0' && *m_p <= '9')
                ++m_p;
            return m_p - from;
        };
        if (m_p != m_end && *m_p == '-')
            ++m_p;
        if (m_p != m_end && *m_p == '0')
            ++m_p;
        else if (digits() == 0)
            fail("Kein JSON-Wert");
        if (m_p != m_end && *m_p == '.') {
            ++m_p;
            if (digits() == 0)
                fail("Ziffern nach dem Punkt erwartet");
        }
        if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
            ++m_p;
            if (m_p != m_end && (*m_p == '+' || *m_p == '-'))
                ++m_p;
            if (digits() == 0)
                fail("Ziffern im Exponenten erwartet");
        }
        double value = 0;
        const auto [end, ec] = std::from_chars(start, m_p, value);
        if (ec == std::errc::result_out_of_range)
            fail("Zahl ausserhalb des Bereichs");
        if (ec != std::errc() || end != m_p)
            fail("Kein JSON-Wert");
        return value;
    }

    unsigned hex4()
    {
        if (m_end - m_p < 4)
            fail("Unvollständige Unicode-Folge");
        unsigned value = 0;
        for (int i = 0; i < 4; ++i, ++m_p) {
            const char c = *m_p;
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value |= unsigned(c - 'A' + 10);
            else
                fail("Ungültige Unicode-Folge");
        }
        return value;
    }

    char32_t escapedScalar()
    {
        const unsigned unit = hex4();
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            fail("Einzelnes Ersatzzeichen");
        if (unit < 0xD800 || unit > 0xDBFF)
            return unit;
        if (!consume("\\u"))
            fail("Einzelnes Ersatzzeichen");
        const unsigned low = hex4();
        if (low < 0xDC00 || low > 0xDFFF)
            fail("Einzelnes Ersatzzeichen");
        return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }

    JSONValue parseString()
    {
        ++m_p;
        QByteArray utf8;
        for (;;) {
            if (m_p == m_end)
                fail("Unvollständiger Text");
            const char c = *m_p++;
            if (c == '"')
                break;
            if (static_cast<unsigned char>(c) < 0x20)
                fail("Steuerzeichen im Text");
            if (c != '\\') {
                utf8.append(c);
                continue;
            }
            if (m_p == m_end)
                fail("Unvollständiger Text");
            switch (*m_p++) {
            case '"': utf8.append('"'); break;
            case '\\': utf8.append('\\'); break;
            case '/': utf8.append('/'); break;
            case 'b': utf8.append('\b'); break;
            case 'f': utf8.append('\f'); break;
            case 'n': utf8.append('\n'); break;
            case 'r': utf8.append('\r'); break;
            case 't': utf8.append('\t'); break;
            case 'u': {
                const char32_t scalar = escapedScalar();
                utf8.append(QString::fromUcs4(&scalar, 1).toUtf8());
                break;
            }
            default: fail("Ungültige Escape-Folge");
            }
        }
        if (!isValidUtf8(utf8))
            fail("Ungültiges UTF-8");
        return QString::fromUtf8(utf8);
    }

    static bool isValidUtf8(const QByteArray& bytes)
    {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
        const auto* end = p + bytes.size();
        while (p < end) {
            const unsigned char lead = *p;
            int extra = 0;
            char32_t scalar = 0;
            if (lead < 0x80) {
                ++p;
                continue;
            } else if (lead >= 0xC2 && lead <= 0xDF) {
                extra = 1;
                scalar = lead & 0x1F;
            } else if (lead >= 0xE0 && lead <= 0xEF) {
                extra = 2;
                scalar = lead & 0x0F;
            } else if (lead >= 0xF0 && lead <= 0xF4) {
                extra = 3;
                scalar = lead & 0x07;
            } else {
                return false;
            }
            if (end - p <= extra)
                return false;
            for (int i = 1; i <= extra; ++i) {
                if ((p[i] & 0xC0) != 0x80)
                    return false;
                scalar = (scalar << 6) | (p[i] & 0x3F);
            }
            const char32_t minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
            if (scalar < minimum || scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF))
                return false;
            p += extra + 1;
        }
        return true;
    }

    const char* m_p;
    const char* m_end;
    int m_maxDepth;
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

    bool writeNumber(double value)
    {
        if (!std::isfinite(value))
            return false;
        constexpr double exactIntegers = 9007199254740992.0; // 2^53
        if (std::trunc(value) == value && std::fabs(value) < exactIntegers) {
            m_out += QByteArray::number(static_cast<qint64>(value));
            return true;
        }
        char buffer[32];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        m_out.append(buffer, end - buffer);
        return ec == std::errc();
    }

    void writeString(const QString& text)
    {
        static const char hex[] = "0123456789abcdef";
        m_out += '"';
        const QByteArray utf8 = text.toUtf8();
        for (const char c : utf8) {
            switch (c) {
            case '"': m_out += "\\\""; break;
            case '\\': m_out += "\\\\"; break;
            case '\n': m_out += "\\n"; break;
            case '\r': m_out += "\\r"; break;
            case '\t': m_out += "\\t"; break;
            case '\b': m_out += "\\b"; break;
            case '\f': m_out += "\\f"; break;
            case '/': m_out += m_options.escapeSlashes ? "\\/" : "/"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    m_out += "\\u00";
                    m_out += hex[(c >> 4) & 0xF];
                    m_out += hex[c & 0xF];
                } else {
                    m_out += c;
                }
            }
        }
        m_out += '"';
    }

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

JSONValue JSON::parse(const QByteArray& text, JSONReadOptions options)
{
    return Reader(text, options.maxDepth).document();
}

std::optional<QByteArray> JSON::write(const JSONValue& value, JSONWriteOptions options)
{
    Writer writer(options);
    if (!writer.write(value, 0))
        return std::nullopt;
    return writer.take();
}

} // namespace BramwickLinkCore

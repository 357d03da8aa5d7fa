#include "DodiZavudiKit/Foundation/JSONValue.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace DodiZavudiKit {

namespace {

constexpr double twoTo53 = 9007199254740992.0;

bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Length of the well-formed UTF-8 sequence starting at `p`, or 0 when it is not one.
int utf8SequenceLength(const unsigned char* p, const unsigned char* end)
{
    const unsigned char lead = *p;
    int length;
    unsigned minimum;
    unsigned codePoint;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (end - p < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (p[i] & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

void appendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out += char(codePoint);
    } else if (codePoint < 0x800) {
        out += char(0xC0 | (codePoint >> 6));
        out += char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += char(0xE0 | (codePoint >> 12));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    } else {
        out += char(0xF0 | (codePoint >> 18));
        out += char(0x80 | ((codePoint >> 12) & 0x3F));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    }
}

class Parser {
public:
    explicit Parser(QByteArrayView text)
        : m_p(reinterpret_cast<const unsigned char*>(text.data()))
        , m_end(m_p + text.size())
    {
    }

    JSONValue document()
    {
        JSONValue value = parseValue(0);
        skipSpace();
        if (m_p != m_end)
            fail("Zeichen nach dem JSON-Wert");
        return value;
    }

private:
    [[noreturn]] void fail(const char* what) const { throw JSONError(what); }

    void skipSpace()
    {
        while (m_p != m_end && isJsonSpace(char(*m_p)))
            ++m_p;
    }

    void expectWord(const char* word)
    {
        for (const char* w = word; *w; ++w, ++m_p)
            if (m_p == m_end || char(*m_p) != *w)
                fail("Kein JSON-Wert");
    }

    JSONValue parseValue(int depth)
    {
        skipSpace();
        if (m_p == m_end)
            fail("Kein JSON-Wert");
        switch (char(*m_p)) {
        case 'n': expectWord("null"); return JSONValue();
        case 't': expectWord("true"); return JSONValue(true);
        case 'f': expectWord("false"); return JSONValue(false);
        case '"': return JSONValue(parseString());
        case '[': return parseArray(depth + 1);
        case '{': return parseObject(depth + 1);
        default: return JSONValue(parseNumber());
        }
    }

    void checkDepth(int depth) const
    {
        if (depth > JSONValue::maxDepth)
            fail("JSON zu tief verschachtelt");
    }

    JSONValue parseArray(int depth)
    {
        checkDepth(depth);
        ++m_p;
        JSONValue::Array items;
        skipSpace();
        if (m_p != m_end && *m_p == ']') {
            ++m_p;
            return JSONValue(std::move(items));
        }
        while (true) {
            items.append(parseValue(depth));
            skipSpace();
            if (m_p == m_end)
                fail("Array nicht abgeschlossen");
            if (*m_p == ']') {
                ++m_p;
                return JSONValue(std::move(items));
            }
            if (*m_p != ',')
                fail("Komma erwartet");
            ++m_p;
        }
    }

    JSONValue parseObject(int depth)
    {
        checkDepth(depth);
        ++m_p;
        JSONValue::Object members;
        skipSpace();
        if (m_p != m_end && *m_p == '}') {
            ++m_p;
            return JSONValue(std::move(members));
        }
        while (true) {
            skipSpace();
            if (m_p == m_end || *m_p != '"')
                fail("Schlüssel erwartet");
            QString key = parseString();
            skipSpace();
            if (m_p == m_end || *m_p != ':')
                fail("Doppelpunkt erwartet");
            ++m_p;
            members.insert(std::move(key), parseValue(depth));
            skipSpace();
            if (m_p == m_end)
                fail("Objekt nicht abgeschlossen");
            if (*m_p == '}') {
                ++m_p;
                return JSONValue(std::move(members));
            }
            if (*m_p != ',')
                fail("Komma erwartet");
            ++m_p;
        }
    }

    unsigned hex4()
    {
        if (m_end - m_p < 4)
            fail("Ungültige Unicode-Maskierung");
        unsigned value = 0;
        for (int i = 0; i < 4; ++i, ++m_p) {
            const unsigned char c = *m_p;
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= c - '0';
            else if (c >= 'a' && c <= 'f')
                value |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                value |= c - 'A' + 10;
            else
                fail("Ungültige Unicode-Maskierung");
        }
        return value;
    }

    char32_t escapedCodePoint()
    {
        const unsigned first = hex4();
        if (first >= 0xDC00 && first <= 0xDFFF)
            fail("Einzelnes Ersatzzeichen");
        if (first < 0xD800 || first > 0xDBFF)
            return first;
        if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u')
            fail("Einzelnes Ersatzzeichen");
        m_p += 2;
        const unsigned second = hex4();
        if (second < 0xDC00 || second > 0xDFFF)
            fail("Einzelnes Ersatzzeichen");
        return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    }

    // Called on the opening quote. Plain runs are copied whole; escapes go through a byte buffer.
    QString parseString()
    {
        ++m_p;
        const unsigned char* runStart = m_p;
        std::string decoded;
        bool escaped = false;
        while (true) {
            if (m_p == m_end)
                fail("Zeichenkette nicht abgeschlossen");
            const unsigned char c = *m_p;
            if (c == '"') {
                if (!escaped)
                    return finishPlainString(runStart);
                decoded.append(reinterpret_cast<const char*>(runStart), m_p - runStart);
                ++m_p;
                return QString::fromUtf8(decoded.data(), qsizetype(decoded.size()));
            }
            if (c < 0x20)
                fail("Steuerzeichen in Zeichenkette");
            if (c < 0x80) {
                if (c == '\\') {
                    decoded.append(reinterpret_cast<const char*>(runStart), m_p - runStart);
                    escaped = true;
                    ++m_p;
                    decodeEscape(decoded);
                    runStart = m_p;
                } else {
                    ++m_p;
                }
                continue;
            }
            const int length = utf8SequenceLength(m_p, m_end);
            if (length == 0)
                fail("Ungültiges UTF-8");
            m_p += length;
        }
    }

    QString finishPlainString(const unsigned char* runStart)
    {
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(runStart), m_p - runStart);
        ++m_p;
        return text;
    }

    void decodeEscape(std::string& out)
    {
        if (m_p == m_end)
            fail("Zeichenkette nicht abgeschlossen");
        const char c = char(*m_p++);
        switch (c) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': appendUtf8(out, escapedCodePoint()); break;
        default: fail("Ungültige Maskierung");
        }
    }

    bool atDigit() const { return m_p != m_end && *m_p >= '0' && *m_p <= '9'; }

    void digits()
    {
        if (!atDigit())
            fail("Ziffer erwartet");
        while (atDigit())
            ++m_p;
    }

    double parseNumber()
    {
        const unsigned char* start = m_p;
        if (*m_p == '-')
            ++m_p;
        if (m_p != m_end && *m_p == '0')
            ++m_p;
        else
            digits();
        if (m_p != m_end && *m_p == '.') {
            ++m_p;
            digits();
        }
        if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
            ++m_p;
            if (m_p != m_end && (*m_p == '+' || *m_p == '-'))
                ++m_p;
            digits();
        }
        const char* first = reinterpret_cast<const char*>(start);
        const char* last = reinterpret_cast<const char*>(m_p);
        double value = 0;
        const auto [ptr, error] = std::from_chars(first, last, value);
        if (error == std::errc::result_out_of_range) {
            // Underflow reads as zero; overflow has no double and is refused.
            value = std::strtod(std::string(first, last).c_str(), nullptr);
            if (!std::isfinite(value))
                fail("Zahl zu groß");
        } else if (error != std::errc() || ptr != last) {
            fail("Ungültige Zahl");
        }
        return value;
    }

    const unsigned char* m_p;
    const unsigned char* m_end;
};

void writeNumber(QByteArray& out, double x)
{
    if (!std::isfinite(x))
        throw JSONError("Zahl nicht als JSON darstellbar");
    char buffer[64];
    if (std::round(x) == x && std::fabs(x) < twoTo53) {
        const auto integer = std::to_chars(buffer, buffer + sizeof buffer, qint64(x));
        out.append(buffer, integer.ptr - buffer);
        return;
    }
    auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    if (std::string_view(buffer, result.ptr - buffer).find_first_of(".e") == std::string_view::npos)
        result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific);
    out.append(buffer, result.ptr - buffer);
}

void writeString(QByteArray& out, const QString& text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* end = p + text.size();
    while (p != end) {
        const char16_t c = *p++;
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\' && c != '/') {
            out += char(c);
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '/': out += "\\/"; continue;
        case '\b': out += "\\b"; continue;
        case '\f': out += "\\f"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
        }
        if (c < 0x20) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
            continue;
        }
        char32_t codePoint = c;
        if (QChar::isHighSurrogate(c) && p != end && QChar::isLowSurrogate(*p))
            codePoint = QChar::surrogateToUcs4(c, *p++);
        else if (QChar::isSurrogate(c))
            codePoint = 0xFFFD; // a lone surrogate has no UTF-8 form
        std::string bytes;
        appendUtf8(bytes, codePoint);
        out.append(bytes.data(), qsizetype(bytes.size()));
    }
    out += '"';
}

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

JSONValue JSONValue::parse(QByteArrayView text) { return Parser(text).document(); }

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
    case Kind::Number: writeNumber(out, *ifNumber()); break;
    case Kind::String: writeString(out, *ifString()); break;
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
            writeString(out, it.key());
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

#include "Platform/JSONEngine.h"

#include <QChar>

namespace Platform::JSONEngine {

namespace {

constexpr double twoTo53 = 9007199254740992.0;
constexpr char byteOrderMark[] = "\xEF\xBB\xBF";

} // namespace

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

QString textFromUtf8(const char* data, qsizetype size)
{
    qsizetype marks = 0;
    while (size - 3 * marks >= 3 && std::string_view(data + 3 * marks, 3) == byteOrderMark)
        ++marks;
    if (marks == 0)
        return QString::fromUtf8(data, size);
    return QString(marks, QChar(0xFEFF)) + QString::fromUtf8(data + 3 * marks, size - 3 * marks);
}

void writeString(QByteArray& out, const QString& text, bool escapeSlashes)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* end = p + text.size();
    std::string bytes;
    while (p != end) {
        const char16_t* run = p;
        while (p != end && *p >= 0x20 && *p < 0x80 && *p != '"' && *p != '\\' && !(*p == '/' && escapeSlashes))
            ++p;
        if (p != run) {
            const qsizetype start = out.size();
            out.resize(start + (p - run));
            char* dst = out.data() + start;
            for (const char16_t* c = run; c != p; ++c)
                *dst++ = char(*c);
        }
        if (p == end)
            break;
        const char16_t c = *p++;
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
        bytes.clear();
        appendUtf8(bytes, codePoint);
        out.append(bytes.data(), qsizetype(bytes.size()));
    }
    out += '"';
}

bool writeNumber(QByteArray& out, double x, bool markNonInteger)
{
    if (!std::isfinite(x))
        return false;
    char buffer[64];
    if (std::round(x) == x && std::fabs(x) < twoTo53) {
        const auto integer = std::to_chars(buffer, buffer + sizeof buffer, qint64(x));
        out.append(buffer, integer.ptr - buffer);
        return true;
    }
    auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    if (markNonInteger && std::string_view(buffer, result.ptr - buffer).find_first_of(".e") == std::string_view::npos)
        result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific);
    out.append(buffer, result.ptr - buffer);
    return true;
}

} // namespace Platform::JSONEngine

#include "Platform/JSONEngine.h"

#include "Platform/DecimalText.h"

#include <QChar>

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Platform::JSONEngine {

namespace {

constexpr double twoTo53 = 9007199254740992.0;
constexpr char byteOrderMark[] = "\xEF\xBB\xBF";

// Length of the well-formed UTF-8 sequence at `p` (lead byte 0x80 or above), or 0 when it is not one.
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

template <typename Bytes> void appendUtf8(Bytes& out, char32_t codePoint)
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

// Eight bytes at `p`, each one ASCII or not.
bool allAscii(const unsigned char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return (word & 0x8080808080808080ULL) == 0;
}

// Four bytes spread to four 16-bit units within one word, then stored: two words for eight bytes.
// (Little-endian: the first byte lands in the lowest unit.)
void widenEight(const unsigned char* p, char16_t* out)
{
    for (int half = 0; half < 2; ++half) {
        std::uint32_t four;
        std::memcpy(&four, p + 4 * half, 4);
        std::uint64_t wide = four;
        wide = (wide | wide << 16) & 0x0000FFFF0000FFFFULL;
        wide = (wide | wide << 8) & 0x00FF00FF00FF00FFULL;
        std::memcpy(out + 4 * half, &wide, 8);
    }
}

// Widens the ASCII bytes that start `p` to `out` in whole groups, sixteen at a time where the
// processor can; returns how many it widened. The rest, ASCII or not, is the caller's.
std::size_t widenLeadingAscii(const unsigned char* p, std::size_t n, char16_t* out)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        if (_mm_movemask_epi8(bytes) != 0)
            break;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    for (; i + 8 <= n && allAscii(p + i); i += 8)
        widenEight(p + i, out + i);
    return i;
}

// Well-formed UTF-8 to UTF-16 at `out`, which has room for as many units as there are bytes; returns
// the end of what was written. Most text of an answer is ASCII.
char16_t* utf16FromUtf8(std::string_view utf8, char16_t* out)
{
    auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    const std::size_t ascii = widenLeadingAscii(p, n, out);
    p += ascii;
    out += ascii;
    const auto* end = reinterpret_cast<const unsigned char*>(utf8.data()) + n;
    while (p != end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            *out++ = lead;
            ++p;
        } else if (lead < 0xE0) {
            *out++ = char16_t((lead & 0x1F) << 6 | (p[1] & 0x3F));
            p += 2;
        } else if (lead < 0xF0) {
            *out++ = char16_t((lead & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F));
            p += 3;
        } else {
            const char32_t codePoint = char32_t(lead & 0x07) << 18 | char32_t(p[1] & 0x3F) << 12 |
                                       char32_t(p[2] & 0x3F) << 6 | char32_t(p[3] & 0x3F);
            *out++ = QChar::highSurrogate(codePoint);
            *out++ = QChar::lowSurrogate(codePoint);
            p += 4;
        }
    }
    return out;
}

// The engine's own reader: every rule checked in the order that decides which failure a text gets.
class Reader {
public:
    Reader(QByteArrayView text, ReadOptions options, Events& events)
        : m_p(reinterpret_cast<const unsigned char*>(text.data())), m_end(m_p + text.size()), m_options(options),
          m_events(events)
    {
    }

    void document()
    {
        skipSpace();
        if (m_options.skipLeadingByteOrderMark && m_end - m_p >= 3 && m_p[0] == 0xEF && m_p[1] == 0xBB &&
            m_p[2] == 0xBF)
            m_p += 3;
        parseValue(0);
        skipSpace();
        if (m_p != m_end)
            fail(SyntaxError::trailingCharacters);
    }

private:
    [[noreturn]] static void fail(SyntaxError kind) { throw Failure{kind}; }

    static bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    void skipSpace()
    {
        while (m_p != m_end && isSpace(*m_p))
            ++m_p;
    }

    void expectWord(std::string_view word)
    {
        if (std::size_t(m_end - m_p) < word.size() ||
            std::string_view(reinterpret_cast<const char*>(m_p), word.size()) != word)
            fail(SyntaxError::noValue);
        m_p += word.size();
    }

    void parseValue(int depth)
    {
        skipSpace();
        if (m_p == m_end)
            fail(SyntaxError::noValue);
        switch (*m_p) {
        case 'n':
            expectWord("null");
            m_events.null();
            return;
        case 't':
            expectWord("true");
            m_events.boolean(true);
            return;
        case 'f':
            expectWord("false");
            m_events.boolean(false);
            return;
        case '"':
            m_events.string(parseString());
            return;
        case '[':
            parseArray(depth + 1);
            return;
        case '{':
            parseObject(depth + 1);
            return;
        default:
            m_events.number(parseNumber());
            return;
        }
    }

    void enter(int depth) const
    {
        if (depth > m_options.maxDepth)
            fail(SyntaxError::tooDeep);
    }

    void parseArray(int depth)
    {
        enter(depth);
        ++m_p;
        m_events.beginArray(0);
        skipSpace();
        if (m_p != m_end && *m_p == ']') {
            ++m_p;
            return m_events.endArray();
        }
        while (true) {
            parseValue(depth);
            skipSpace();
            if (m_p == m_end)
                fail(SyntaxError::unterminatedArray);
            if (*m_p == ']') {
                ++m_p;
                return m_events.endArray();
            }
            if (*m_p != ',')
                fail(SyntaxError::expectedArraySeparator);
            ++m_p;
        }
    }

    void parseObject(int depth)
    {
        enter(depth);
        ++m_p;
        m_events.beginObject(0);
        skipSpace();
        if (m_p != m_end && *m_p == '}') {
            ++m_p;
            return m_events.endObject();
        }
        while (true) {
            skipSpace();
            if (m_p == m_end || *m_p != '"')
                fail(SyntaxError::expectedKey);
            m_events.key(parseString());
            skipSpace();
            if (m_p == m_end || *m_p != ':')
                fail(SyntaxError::expectedColon);
            ++m_p;
            parseValue(depth);
            skipSpace();
            if (m_p == m_end)
                fail(SyntaxError::unterminatedObject);
            if (*m_p == '}') {
                ++m_p;
                return m_events.endObject();
            }
            if (*m_p != ',')
                fail(SyntaxError::expectedObjectSeparator);
            ++m_p;
        }
    }

    unsigned hex4()
    {
        if (m_end - m_p < 4)
            fail(SyntaxError::badUnicodeEscape);
        unsigned value = 0;
        for (int i = 0; i < 4; ++i, ++m_p) {
            const unsigned char c = *m_p;
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value |= unsigned(c - 'A' + 10);
            else
                fail(SyntaxError::badUnicodeEscape);
        }
        return value;
    }

    char32_t escapedCodePoint()
    {
        const unsigned first = hex4();
        if (first >= 0xDC00 && first <= 0xDFFF)
            fail(SyntaxError::loneSurrogate);
        if (first < 0xD800 || first > 0xDBFF)
            return first;
        if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u')
            fail(SyntaxError::loneSurrogate);
        m_p += 2;
        const unsigned second = hex4();
        if (second < 0xDC00 || second > 0xDFFF)
            fail(SyntaxError::loneSurrogate);
        return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
    }

    void decodeEscape()
    {
        if (m_p == m_end)
            fail(SyntaxError::unterminatedString);
        switch (*m_p++) {
        case '"':
            m_decoded += '"';
            break;
        case '\\':
            m_decoded += '\\';
            break;
        case '/':
            m_decoded += '/';
            break;
        case 'b':
            m_decoded += '\b';
            break;
        case 'f':
            m_decoded += '\f';
            break;
        case 'n':
            m_decoded += '\n';
            break;
        case 'r':
            m_decoded += '\r';
            break;
        case 't':
            m_decoded += '\t';
            break;
        case 'u':
            appendUtf8(m_decoded, escapedCodePoint());
            break;
        default:
            fail(SyntaxError::badEscape);
        }
    }

    // Whether any of eight bytes is a quote, a backslash, a control character or not ASCII. It may
    // also flag a plain byte after such a one, which only sends that word the slow way.
    static bool wordNeedsCare(std::uint64_t word)
    {
        constexpr std::uint64_t ones = 0x0101010101010101ULL;
        constexpr std::uint64_t highs = 0x8080808080808080ULL;
        const std::uint64_t quote = word ^ (ones * '"');
        const std::uint64_t backslash = word ^ (ones * '\\');
        return ((word | ((word - ones * 0x20) & ~word) | ((quote - ones) & ~quote) |
                 ((backslash - ones) & ~backslash)) &
                highs) != 0;
    }

    // Called on the opening quote; the bytes point into the text unless there were escapes.
    std::string_view parseString()
    {
        ++m_p;
        const unsigned char* start = m_p;
        const unsigned char* runStart = m_p;
        bool escaped = false;
        while (true) {
            while (m_end - m_p >= 8) {
                std::uint64_t word;
                std::memcpy(&word, m_p, 8);
                if (wordNeedsCare(word))
                    break;
                m_p += 8;
            }
            if (m_p == m_end)
                fail(SyntaxError::unterminatedString);
            const unsigned char c = *m_p;
            if (c == '"')
                break;
            if (c < 0x20)
                fail(SyntaxError::controlCharacter);
            if (c == '\\') {
                if (!escaped)
                    m_decoded.clear();
                escaped = true;
                m_decoded.append(reinterpret_cast<const char*>(runStart), std::size_t(m_p - runStart));
                ++m_p;
                decodeEscape();
                runStart = m_p;
            } else if (c < 0x80) {
                ++m_p;
            } else {
                const int length = utf8SequenceLength(m_p, m_end);
                if (length == 0)
                    fail(SyntaxError::invalidUtf8);
                m_p += length;
            }
        }
        const unsigned char* close = m_p++;
        if (escaped) {
            m_decoded.append(reinterpret_cast<const char*>(runStart), std::size_t(close - runStart));
            return m_decoded;
        }
        return std::string_view(reinterpret_cast<const char*>(start), std::size_t(close - start));
    }

    bool atDigit() const { return m_p != m_end && *m_p >= '0' && *m_p <= '9'; }

    double parseNumber()
    {
        const unsigned char* start = m_p;
        const bool negative = *m_p == '-';
        if (negative)
            ++m_p;
        // The digits are gathered as they are checked, for the exact path below.
        std::uint64_t mantissa = 0;
        int significant = 0;
        int exponent = 0;
        auto gather = [&](SyntaxError missing, bool fraction) {
            if (!atDigit())
                fail(missing);
            for (; atDigit(); ++m_p) {
                if (significant == 0 && *m_p == '0') {
                    exponent -= fraction;
                    continue;
                }
                if (significant < 19) {
                    mantissa = mantissa * 10 + unsigned(*m_p - '0');
                    ++significant;
                    exponent -= fraction;
                } else {
                    significant = 20; // too many digits for the exact path
                }
            }
        };
        if (m_p != m_end && *m_p == '0')
            ++m_p;
        else
            gather(SyntaxError::missingIntegerDigits, false);
        if (m_p != m_end && *m_p == '.') {
            ++m_p;
            gather(SyntaxError::missingFractionDigits, true);
        }
        bool exact = significant <= 19;
        if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
            ++m_p;
            const bool negativeExponent = m_p != m_end && *m_p == '-';
            if (m_p != m_end && (*m_p == '+' || *m_p == '-'))
                ++m_p;
            if (!atDigit())
                fail(SyntaxError::missingExponentDigits);
            int written = 0;
            for (; atDigit(); ++m_p)
                written = std::min(written * 10 + (*m_p - '0'), 100000);
            exponent += negativeExponent ? -written : written;
        }
        // A mantissa and a power of ten that are both exact doubles give the correctly rounded value in
        // one multiplication or division; everything else goes through the full conversion.
        static constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        constexpr std::uint64_t exactMantissaBelow = std::uint64_t(1) << 53;
        exact = exact && mantissa < exactMantissaBelow && exponent >= -22 && exponent <= 22;
        if (exact) {
            double value = double(mantissa);
            value = exponent < 0 ? value / powersOfTen[-exponent] : value * powersOfTen[exponent];
            return negative ? -value : value;
        }
        const char* first = reinterpret_cast<const char*>(start);
        const char* last = reinterpret_cast<const char*>(m_p);
        double value = 0;
        const auto [ptr, error] = std::from_chars(first, last, value);
        if (error == std::errc::result_out_of_range) {
            value = DecimalText::toDouble(std::string_view(first, std::size_t(last - first))).value_or(0);
            if (!std::isfinite(value))
                fail(SyntaxError::numberOverflow);
            if (!m_options.underflowIsZero)
                fail(SyntaxError::numberUnderflow);
        } else if (error != std::errc() || ptr != last) {
            fail(SyntaxError::missingIntegerDigits);
        }
        return value;
    }

    const unsigned char* m_p;
    const unsigned char* m_end;
    ReadOptions m_options;
    Events& m_events;
    std::string m_decoded;
};

// Whether the text may hold the number -0 written without a point or an exponent: simdjson reads
// that as the integer 0 and loses its sign, so the walk asks once it meets an integer zero. A date
// inside a string ("2016-05-01") does not count, as a digit follows; an odd string that does only
// sends the text the slow way.
bool mayHoldNegativeZero(std::string_view text)
{
    for (std::size_t at = text.find("-0"); at != std::string_view::npos; at = text.find("-0", at + 2)) {
        const std::size_t next = at + 2;
        if (next == text.size())
            return true;
        const char c = text[next];
        if (!(c >= '0' && c <= '9') && c != '.' && c != 'e' && c != 'E')
            return true;
    }
    return false;
}

// simdjson's document reported to the events, read straight from its tape (the format simdjson
// documents for it), which is faster than going through its elements. simdjson checks everything the
// engine's reader checks; what it cannot tell apart from the reader's answer (a nesting limit of the
// value type's own, a number that may have underflowed where that is refused) stops the walk.
class TapeWalk {
public:
    TapeWalk(std::string_view text, ReadOptions options, Events& events)
        : m_text(text), m_options(options), m_events(events)
    {
    }

    bool walk(const simdjson::dom::document& document)
    {
        using simdjson::internal::JSON_COUNT_MASK;
        using simdjson::internal::JSON_VALUE_MASK;
        const std::uint64_t* tape = document.tape.get();
        // The root's first word points past its last, which closes the root.
        const std::size_t end = std::size_t(tape[0] & JSON_VALUE_MASK) - 1;
        std::size_t depth = 0;
        bool inObject = false; // the innermost open array or object is an object
        bool expectKey = false;
        for (std::size_t at = 1; at < end;) {
            const std::uint64_t word = tape[at];
            const std::uint64_t payload = word & JSON_VALUE_MASK;
            const char type = char(word >> 56);
            switch (type) {
            case '"':
                if (expectKey) {
                    m_events.key(stringAt(document, payload));
                    expectKey = false;
                    ++at;
                    continue;
                }
                m_events.string(stringAt(document, payload));
                ++at;
                break;
            case 'l': {
                const auto value = std::int64_t(tape[at + 1]);
                if (value == 0 && mayBeNegativeZero())
                    return false;
                m_events.number(double(value));
                at += 2;
                break;
            }
            case 'u':
                m_events.number(double(tape[at + 1]));
                at += 2;
                break;
            case 'd': {
                double value;
                std::memcpy(&value, tape + at + 1, sizeof value);
                // Zero and subnormal values are where an underflowing literal lands.
                if (!m_options.underflowIsZero && std::fabs(value) < std::numeric_limits<double>::min())
                    return false;
                m_events.number(value);
                at += 2;
                break;
            }
            case 'n':
                m_events.null();
                ++at;
                break;
            case 't':
                m_events.boolean(true);
                ++at;
                break;
            case 'f':
                m_events.boolean(false);
                ++at;
                break;
            case '[':
            case '{': {
                if (int(depth) >= m_options.maxDepth)
                    return false;
                // The count of items or members, unless it was too large for the word.
                const std::size_t count = std::size_t(payload >> 32) & JSON_COUNT_MASK;
                const std::size_t sizeHint = count == JSON_COUNT_MASK ? 0 : count;
                if (m_outerInObject.size() == depth)
                    m_outerInObject.push_back(inObject);
                else
                    m_outerInObject[depth] = inObject;
                ++depth;
                inObject = expectKey = type == '{';
                if (expectKey)
                    m_events.beginObject(sizeHint);
                else
                    m_events.beginArray(sizeHint);
                ++at;
                continue;
            }
            case ']':
                m_events.endArray();
                inObject = m_outerInObject[--depth];
                ++at;
                break;
            case '}':
                m_events.endObject();
                inObject = m_outerInObject[--depth];
                ++at;
                break;
            default:
                return false;
            }
            // A value is complete: in an object, a key comes next.
            expectKey = inObject;
        }
        return true;
    }

private:
    static std::string_view stringAt(const simdjson::dom::document& document, std::uint64_t offset)
    {
        // Each string is its length in four bytes, then its bytes.
        const std::uint8_t* at = document.string_buf.get() + offset;
        std::uint32_t length;
        std::memcpy(&length, at, sizeof length);
        return std::string_view(reinterpret_cast<const char*>(at + sizeof length), length);
    }

    bool mayBeNegativeZero()
    {
        if (!m_negativeZeroChecked) {
            m_negativeZeroChecked = true;
            m_negativeZeroPossible = mayHoldNegativeZero(m_text);
        }
        return m_negativeZeroPossible;
    }

    std::string_view m_text;
    ReadOptions m_options;
    Events& m_events;
    // For each open array or object, whether the one around it is an object.
    std::vector<std::uint8_t> m_outerInObject;
    bool m_negativeZeroChecked = false;
    bool m_negativeZeroPossible = false;
};

// simdjson's parser keeps its buffers from one text to the next. Each thread keeps one for texts up
// to this size; a larger text gets its own.
constexpr std::size_t keptParserCapacity = std::size_t(8) << 20;

// True when the text was read and reported; false when the engine's reader must read it.
bool readFast(QByteArrayView text, ReadOptions options, Events& events)
{
    const std::string_view bytes(text.data(), std::size_t(text.size()));
    // Whether a leading byte-order mark is allowed is the value type's rule, kept by the reader; an
    // empty text may have no bytes at all to hand simdjson, and the reader words its refusal.
    if (bytes.empty() || bytes.starts_with("\xEF\xBB\xBF"))
        return false;
    const ThreadLease<simdjson::dom::parser> parser(bytes.size() <= keptParserCapacity);
    static_assert(inPlacePadding >= simdjson::SIMDJSON_PADDING);
    if (parser->parse(bytes.data(), bytes.size(), options.readableAfter < inPlacePadding).error() != simdjson::SUCCESS)
        return false;
    if (TapeWalk(bytes, options, events).walk(parser->doc))
        return true;
    events.restart();
    return false;
}

// Length, head and tail tell the few keys of an answer apart; equal hashes are compared in full.
std::uint64_t keyHash(std::string_view utf8)
{
    std::uint64_t head = 0, tail = 0;
    std::memcpy(&head, utf8.data(), std::min<std::size_t>(8, utf8.size()));
    if (utf8.size() > 8)
        std::memcpy(&tail, utf8.data() + utf8.size() - 8, 8);
    return ((head ^ (tail * 0x9E3779B97F4A7C15ULL) ^ utf8.size()) * 0xFF51AFD7ED558CCDULL) >> 32;
}

} // namespace

void read(QByteArrayView text, ReadOptions options, Events& events)
{
    if (!readFast(text, options, events))
        readWithOwnReader(text, options, events);
}

void readWithOwnReader(QByteArrayView text, ReadOptions options, Events& events)
{
    Reader(text, options, events).document();
}

QString TextMaker::make(std::string_view utf8)
{
    // Blocks of 8 KiB; a string that would fill a good part of one gets its own.
    constexpr qsizetype blockUnits = 4096;
    constexpr std::size_t ownBlockFrom = 512;
    if (utf8.empty())
        return QString::fromUtf8("", 0);
    if (utf8.size() >= ownBlockFrom) {
        QString text(qsizetype(utf8.size()), Qt::Uninitialized);
        char16_t* begin = reinterpret_cast<char16_t*>(text.data());
        text.resize(utf16FromUtf8(utf8, begin) - begin);
        return text;
    }
    // UTF-16 never needs more units than UTF-8 has bytes; one more for the terminating zero.
    if (std::size_t(m_end - m_free) < utf8.size() + 1) {
        finishBlock();
        const auto units = qsizetype(std::clamp<std::size_t>(m_textBytes, utf8.size() + 1, blockUnits));
        m_block = QString(units, Qt::Uninitialized);
        m_free = reinterpret_cast<char16_t*>(m_block.data());
        m_end = m_free + units;
        // Each string takes at least one unit, so the block never holds more strings than units.
        m_unusedReferences = int(units);
        m_block.data_ptr().d_ptr()->ref_.fetchAndAddRelaxed(m_unusedReferences);
    }
    char16_t* begin = m_free;
    char16_t* end = utf16FromUtf8(utf8, begin);
    *end = u'\0';
    m_free = end + 1;
    --m_unusedReferences;
    // A view into the block that shares it; Qt frees the block with the last string that holds it.
    return QString(QStringPrivate(m_block.data_ptr().d_ptr(), begin, end - begin));
}

void TextMaker::finishBlock()
{
    if (m_unusedReferences)
        m_block.data_ptr().d_ptr()->ref_.fetchAndSubRelaxed(m_unusedReferences);
    m_unusedReferences = 0;
}

KeyTable::Id KeyTable::intern(std::string_view utf8)
{
    Id id = m_last == none ? none : m_entries[m_last].next;
    if (id == none || !sameBytes(bytes(id), utf8)) {
        id = find(utf8);
        if (m_last != none)
            m_entries[m_last].next = id;
    }
    m_last = id;
    return id;
}

KeyTable::Id KeyTable::find(std::string_view utf8)
{
    if (m_slots.empty()) {
        m_slots.assign(64, 0);
        m_entries.reserve(8);
    }
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = keyHash(utf8) & mask;; slot = (slot + 1) & mask) {
        const Id stored = m_slots[slot];
        if (stored == 0) {
            m_entries.push_back({std::uint32_t(m_bytes.size()), std::uint32_t(utf8.size()),
                                 textFromUtf8(utf8.data(), qsizetype(utf8.size()))});
            m_bytes.append(utf8);
            const Id id = Id(m_entries.size() - 1);
            m_slots[slot] = id + 1;
            if (m_entries.size() * 2 > m_slots.size())
                grow();
            return id;
        }
        if (sameBytes(bytes(stored - 1), utf8))
            return stored - 1;
    }
}

void KeyTable::grow()
{
    std::vector<Id> wider(m_slots.size() * 2, 0);
    const std::size_t mask = wider.size() - 1;
    for (const Id stored : m_slots) {
        if (stored == 0)
            continue;
        std::size_t slot = keyHash(bytes(stored - 1)) & mask;
        while (wider[slot] != 0)
            slot = (slot + 1) & mask;
        wider[slot] = stored;
    }
    m_slots = std::move(wider);
}

std::uint32_t KeyTable::nextStamp()
{
    // A table kept for many parses comes round to its first stamp again: no entry may still hold it.
    if (++m_stamp == 0) {
        for (Entry& entry : m_entries)
            entry.stamp = 0;
        m_stamp = 1;
    }
    return m_stamp;
}

bool KeyTable::allDistinct(std::span<const Id> keys)
{
    const std::uint32_t stamp = nextStamp();
    for (const Id id : keys) {
        if (m_entries[id].stamp == stamp)
            return false;
        m_entries[id].stamp = stamp;
    }
    return true;
}

std::vector<std::size_t> KeyTable::lastOccurrences(std::span<const Id> keys)
{
    const std::uint32_t stamp = nextStamp();
    std::vector<std::size_t> kept;
    for (std::size_t i = keys.size(); i-- > 0;) {
        if (m_entries[keys[i]].stamp == stamp)
            continue;
        m_entries[keys[i]].stamp = stamp;
        kept.push_back(i);
    }
    std::reverse(kept.begin(), kept.end());
    return kept;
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

namespace {

// The escape of a character JSON does not take raw (nor a slash, with `escapeSlashes`); none for the rest.
std::string_view escapeOf(char32_t c, bool escapeSlashes, char (&spelled)[6])
{
    static constexpr char hex[] = "0123456789abcdef";
    switch (c) {
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    case '/':
        return escapeSlashes ? "\\/" : "";
    case '\b':
        return "\\b";
    case '\f':
        return "\\f";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        break;
    }
    if (c >= 0x20)
        return {};
    std::memcpy(spelled, "\\u00", 4);
    spelled[4] = hex[c >> 4];
    spelled[5] = hex[c & 0xF];
    return std::string_view(spelled, 6);
}

// UTF-16 units or UTF-8 bytes as a JSON string literal. Plain ASCII is copied in runs, UTF-8 beyond
// ASCII as it is; UTF-16 beyond ASCII is encoded, a lone surrogate as U+FFFD.
template <typename Unit> void writeQuoted(QByteArray& out, const Unit* p, const Unit* end, bool escapeSlashes)
{
    constexpr bool utf8 = std::is_same_v<Unit, char>;
    const auto plain = [escapeSlashes](char32_t c) {
        return c >= 0x20 && (utf8 || c < 0x80) && c != '"' && c != '\\' && !(c == '/' && escapeSlashes);
    };
    const auto unit = [](const Unit* at) { return char32_t(std::make_unsigned_t<Unit>(*at)); };
    out += '"';
    char spelled[6];
    while (p != end) {
        const Unit* run = p;
        while (p != end && plain(unit(p)))
            ++p;
        if (p != run) {
            const qsizetype start = out.size();
            out.resize(start + (p - run));
            char* dst = out.data() + start;
            for (const Unit* c = run; c != p; ++c)
                *dst++ = char(*c);
        }
        if (p == end)
            break;
        const char32_t c = unit(p++);
        if (const std::string_view escape = escapeOf(c, escapeSlashes, spelled); !escape.empty())
            out.append(escape.data(), qsizetype(escape.size()));
        else if constexpr (!utf8) {
            // Beyond ASCII: the character, from both surrogates where it takes two.
            const qsizetype units = QChar::isHighSurrogate(c) && p != end && QChar::isLowSurrogate(*p) ? 2 : 1;
            JSONEngine::appendUtf8(out, QStringView(p - 1, units));
            p += units - 1;
        }
    }
    out += '"';
}

} // namespace

void writeString(QByteArray& out, const QString& text, bool escapeSlashes)
{
    const auto* units = reinterpret_cast<const char16_t*>(text.constData());
    writeQuoted(out, units, units + text.size(), escapeSlashes);
}

void writeString(QByteArray& out, std::string_view utf8, bool escapeSlashes)
{
    writeQuoted(out, utf8.data(), utf8.data() + utf8.size(), escapeSlashes);
}

void appendUtf8(QByteArray& out, QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            out += char(c);
        else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            appendUtf8(out, QChar::surrogateToUcs4(c, text[++i].unicode()));
        else
            appendUtf8(out, QChar::isSurrogate(c) ? char32_t(0xFFFD) : char32_t(c));
    }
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

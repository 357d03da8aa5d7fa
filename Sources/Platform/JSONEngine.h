#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <algorithm>
#include <vector>

// One JSON reader and writer for every JSON value type of the app. Each type keeps its own rules
// (nesting limit, how an underflowing number reads, error texts) and its own tree; the engine only
// scans, checks and hands finished values to the type's builder.
namespace Platform::JSONEngine {

// Why a text is not JSON; each value type words these in its own error.
enum class SyntaxError {
    noValue,
    trailingCharacters,
    tooDeep,
    unterminatedArray,
    unterminatedObject,
    expectedArraySeparator,
    expectedObjectSeparator,
    expectedKey,
    expectedColon,
    badUnicodeEscape,
    loneSurrogate,
    unterminatedString,
    controlCharacter,
    invalidUtf8,
    badEscape,
    missingIntegerDigits,
    missingFractionDigits,
    missingExponentDigits,
    numberOverflow,
    numberUnderflow,
};

struct Failure {
    SyntaxError kind;
};

struct ReadOptions {
    int maxDepth = 512;
    // A number too small for a double reads as zero; otherwise it is refused.
    bool underflowIsZero = true;
    // A byte-order mark before the value is skipped; otherwise it is refused like any other stray byte.
    bool skipLeadingByteOrderMark = false;
};

// Length of the well-formed UTF-8 sequence at `p` (lead byte 0x80 or above), or 0 when it is not one.
int utf8SequenceLength(const unsigned char* p, const unsigned char* end);
void appendUtf8(std::string& out, char32_t codePoint);
// UTF-8 to text with every character kept: QString::fromUtf8 drops a leading byte-order mark.
QString textFromUtf8(const char* data, qsizetype size);
// A JSON string literal, quotes included; a lone surrogate, which has no UTF-8 form, as U+FFFD.
void writeString(QByteArray& out, const QString& text, bool escapeSlashes);
// Integral numbers below 2^53 as integer literals, others in their shortest round-trip form; with
// `markNonInteger` that form always has a point or an exponent. False for NaN and the infinities.
bool writeNumber(QByteArray& out, double x, bool markNonInteger);

// A builder makes the type's values:
//   Value null(); Value boolean(bool); Value number(double); Value string(QString);
//   Value array(std::span<Value>);                               // elements may be moved from
//   Value object(std::span<QString> keys, std::span<Value>);    // duplicates possible, last wins
template <typename Builder> class Reader {
public:
    using Value = typename Builder::Value;

    Reader(QByteArrayView text, ReadOptions options, Builder& builder)
        : m_p(reinterpret_cast<const unsigned char*>(text.data()))
        , m_end(m_p + text.size())
        , m_options(options)
        , m_builder(builder)
        , m_scratch(Scratch::take(m_ownScratch))
        , m_values(m_scratch.values)
        , m_keys(m_scratch.keys)
        , m_decoded(m_scratch.decoded)
    {
    }
    ~Reader() { m_scratch.release(); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    Value document()
    {
        skipSpace();
        if (m_options.skipLeadingByteOrderMark && m_end - m_p >= 3 && m_p[0] == 0xEF && m_p[1] == 0xBB && m_p[2] == 0xBF)
            m_p += 3;
        parseValue(0);
        skipSpace();
        if (m_p != m_end)
            fail(SyntaxError::trailingCharacters);
        return std::move(m_values.back());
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
        if (std::size_t(m_end - m_p) < word.size() || std::string_view(reinterpret_cast<const char*>(m_p), word.size()) != word)
            fail(SyntaxError::noValue);
        m_p += word.size();
    }

    // Leaves the value on top of the value stack.
    void parseValue(int depth)
    {
        skipSpace();
        if (m_p == m_end)
            fail(SyntaxError::noValue);
        switch (*m_p) {
        case 'n': expectWord("null"); m_values.push_back(m_builder.null()); return;
        case 't': expectWord("true"); m_values.push_back(m_builder.boolean(true)); return;
        case 'f': expectWord("false"); m_values.push_back(m_builder.boolean(false)); return;
        case '"': m_values.push_back(m_builder.string(parseString(false))); return;
        case '[': parseArray(depth + 1); return;
        case '{': parseObject(depth + 1); return;
        default: m_values.push_back(m_builder.number(parseNumber())); return;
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
        const std::size_t first = m_values.size();
        skipSpace();
        if (m_p != m_end && *m_p == ']') {
            ++m_p;
            return finishArray(first);
        }
        while (true) {
            parseValue(depth);
            skipSpace();
            if (m_p == m_end)
                fail(SyntaxError::unterminatedArray);
            if (*m_p == ']') {
                ++m_p;
                return finishArray(first);
            }
            if (*m_p != ',')
                fail(SyntaxError::expectedArraySeparator);
            ++m_p;
        }
    }

    void finishArray(std::size_t first)
    {
        Value array = m_builder.array(std::span<Value>(m_values.data() + first, m_values.size() - first));
        m_values.resize(first);
        m_values.push_back(std::move(array));
    }

    void parseObject(int depth)
    {
        enter(depth);
        ++m_p;
        const std::size_t firstValue = m_values.size();
        const std::size_t firstKey = m_keys.size();
        skipSpace();
        if (m_p != m_end && *m_p == '}') {
            ++m_p;
            return finishObject(firstKey, firstValue);
        }
        while (true) {
            skipSpace();
            if (m_p == m_end || *m_p != '"')
                fail(SyntaxError::expectedKey);
            m_keys.push_back(parseString(true));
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
                return finishObject(firstKey, firstValue);
            }
            if (*m_p != ',')
                fail(SyntaxError::expectedObjectSeparator);
            ++m_p;
        }
    }

    void finishObject(std::size_t firstKey, std::size_t firstValue)
    {
        Value object = m_builder.object(std::span<QString>(m_keys.data() + firstKey, m_keys.size() - firstKey),
                                        std::span<Value>(m_values.data() + firstValue, m_values.size() - firstValue));
        m_keys.resize(firstKey);
        m_values.resize(firstValue);
        m_values.push_back(std::move(object));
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
        case '"': m_decoded += '"'; break;
        case '\\': m_decoded += '\\'; break;
        case '/': m_decoded += '/'; break;
        case 'b': m_decoded += '\b'; break;
        case 'f': m_decoded += '\f'; break;
        case 'n': m_decoded += '\n'; break;
        case 'r': m_decoded += '\r'; break;
        case 't': m_decoded += '\t'; break;
        case 'u': appendUtf8(m_decoded, escapedCodePoint()); break;
        default: fail(SyntaxError::badEscape);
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
        return ((word | ((word - ones * 0x20) & ~word) | ((quote - ones) & ~quote) | ((backslash - ones) & ~backslash)) & highs) != 0;
    }

    // Called on the opening quote. Keys without escapes are made once per parse and shared.
    QString parseString(bool isKey)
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
            return textFromUtf8(m_decoded.data(), qsizetype(m_decoded.size()));
        }
        const std::string_view raw(reinterpret_cast<const char*>(start), std::size_t(close - start));
        if (!isKey || raw.size() > Scratch::longestCachedKey)
            return textFromUtf8(raw.data(), qsizetype(raw.size()));
        return sharedKey(raw);
    }

    // A small direct-mapped cache: objects of one answer repeat the same few short keys, and a miss
    // only costs making the key anew.
    QString sharedKey(std::string_view raw)
    {
        std::uint64_t head = 0, tail = 0;
        std::memcpy(&head, raw.data(), std::min<std::size_t>(8, raw.size()));
        if (raw.size() > 8)
            std::memcpy(&tail, raw.data() + raw.size() - 8, 8);
        const std::uint64_t mix = (head ^ (tail * 0x9E3779B97F4A7C15ULL) ^ raw.size()) * 0xFF51AFD7ED558CCDULL;
        typename Scratch::CachedKey& slot = m_scratch.keyCache[mix >> (64 - Scratch::keyCacheBits)];
        if (slot.raw != raw) {
            slot.raw.assign(raw);
            slot.text = textFromUtf8(raw.data(), qsizetype(raw.size()));
        }
        return slot.text;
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
        static constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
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
            value = std::strtod(std::string(first, last).c_str(), nullptr);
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
    Builder& m_builder;
    // The stacks and the key cache, kept by each thread from one parse to the next, so that a short
    // line does not allocate and free them each time. A parse started while another runs on the same
    // thread gets its own.
    struct Scratch {
        struct CachedKey {
            std::string raw;
            QString text;
        };
        static constexpr int keyCacheBits = 8;
        // Longer keys are not kept: a peer's huge keys must not stay in memory after its line.
        static constexpr std::size_t longestCachedKey = 64;
        // A stack grown beyond this by a huge document is not kept.
        static constexpr std::size_t keptCapacity = 1 << 16;

        std::vector<Value> values;
        std::vector<QString> keys;
        std::string decoded;
        std::vector<CachedKey> keyCache = std::vector<CachedKey>(std::size_t(1) << keyCacheBits);
        bool busy = false;

        static Scratch& take(std::unique_ptr<Scratch>& own)
        {
            thread_local Scratch shared;
            if (!shared.busy) {
                shared.busy = true;
                return shared;
            }
            own = std::make_unique<Scratch>();
            own->busy = true;
            return *own;
        }

        void release()
        {
            values.clear();
            keys.clear();
            if (values.capacity() > keptCapacity)
                std::vector<Value>().swap(values);
            if (keys.capacity() > keptCapacity)
                std::vector<QString>().swap(keys);
            busy = false;
        }
    };

    std::unique_ptr<Scratch> m_ownScratch;
    Scratch& m_scratch;
    std::vector<Value>& m_values;
    std::vector<QString>& m_keys;
    std::string& m_decoded;
};

template <typename Builder> typename Builder::Value read(QByteArrayView text, ReadOptions options, Builder& builder)
{
    return Reader<Builder>(text, options, builder).document();
}

// Calls `onMember` with the index of each key's last occurrence (the one that wins), in order; small
// objects are checked pairwise, large ones through a hash, so hostile input cannot make this quadratic.
template <typename OnMember> void forEachLastMember(std::span<QString> keys, OnMember onMember)
{
    constexpr std::size_t pairwiseUpTo = 16;
    if (keys.size() <= pairwiseUpTo) {
        // Length and three characters tell almost all distinct keys apart without comparing them.
        std::uint64_t prints[pairwiseUpTo];
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const QString& key = keys[i];
            const qsizetype n = key.size();
            prints[i] = n == 0 ? 0
                               : std::uint64_t(n) << 48 | std::uint64_t(key[0].unicode()) << 32 |
                                     std::uint64_t(key[n / 2].unicode()) << 16 | key[n - 1].unicode();
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            bool later = false;
            for (std::size_t j = i + 1; j < keys.size() && !later; ++j)
                later = prints[j] == prints[i] && keys[j] == keys[i];
            if (!later)
                onMember(i);
        }
        return;
    }
    QHash<QString, std::size_t> last;
    last.reserve(qsizetype(keys.size()));
    for (std::size_t i = 0; i < keys.size(); ++i)
        last.insert(keys[i], i);
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (last.value(keys[i]) == i)
            onMember(i);
}

// The members an object keeps: each key with its last value.
template <typename Value>
std::vector<std::pair<QString, Value>> lastMembers(std::span<QString> keys, std::span<Value> values)
{
    std::vector<std::pair<QString, Value>> members;
    members.reserve(keys.size());
    forEachLastMember(keys, [&](std::size_t i) { members.emplace_back(std::move(keys[i]), std::move(values[i])); });
    return members;
}

// The scalar half of a builder, for value types made from null, bool, double and QString.
template <typename V> struct ScalarBuilder {
    using Value = V;
    static V null() { return V(); }
    static V boolean(bool value) { return V(value); }
    static V number(double value) { return V(value); }
    static V string(QString value) { return V(std::move(value)); }
};

} // namespace Platform::JSONEngine

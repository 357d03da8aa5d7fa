#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"
#include "Platform/JSONEngine.h"

#include <QByteArrayView>
#include <QString>

#include <simdjson.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

namespace DodiZavudiKit {

class SimdjsonDocument;

// A key's length and its first 16 bytes as a document's string buffer holds them; past the key's end
// they are whatever follows it.
struct SimdjsonKey {
    std::uint32_t length;
    std::array<std::uint64_t, 2> words;
};

// A value of a simdjson document, read by the same decoders as the tree and by the tree's rules: a
// repeated key's last value wins, numbers are doubles. Read straight from the document's tape (the
// format simdjson documents for it), which is faster than going through its elements. Valid while its
// document lives.
class SimdjsonValue {
public:
    class Array;
    class Object;
    class String;

    // Absent: reads as null.
    SimdjsonValue() = default;
    SimdjsonValue(SimdjsonDocument* document, std::size_t at) : m_document(document), m_at(at) {}

    bool isNull() const;
    std::optional<bool> ifBool() const;
    std::optional<double> ifNumber() const;
    std::optional<String> ifString() const;
    std::optional<Array> ifArray() const;
    std::optional<Object> ifObject() const;

private:
    SimdjsonDocument* m_document = nullptr;
    std::size_t m_at = 0; // the value's first word on the tape
};

// A string of the document, made into a QString where it is read, so that the text is built where it
// goes rather than copied there.
class SimdjsonValue::String {
public:
    String(SimdjsonDocument* document, std::size_t at) : m_document(document), m_at(at) {}
    operator QString() const;
    // Compared where it lies, without a QString, when the text is ASCII.
    bool operator==(QStringView text) const;

private:
    SimdjsonDocument* m_document;
    std::size_t m_at;
};

class SimdjsonValue::Array {
public:
    class const_iterator {
    public:
        const_iterator(SimdjsonDocument* document, std::size_t at) : m_document(document), m_at(at) {}
        SimdjsonValue operator*() const { return SimdjsonValue(m_document, m_at); }
        const_iterator& operator++();
        bool operator==(const const_iterator& other) const { return m_at == other.m_at; }

    private:
        SimdjsonDocument* m_document;
        std::size_t m_at;
    };

    // `at`: the array's opening word.
    Array(SimdjsonDocument* document, std::size_t at);

    std::size_t size() const;
    const_iterator begin() const { return {m_document, m_first}; }
    const_iterator end() const { return {m_document, m_end}; }

private:
    SimdjsonDocument* m_document;
    std::size_t m_first;
    std::size_t m_end; // the closing word
};

// Each member is its key's word followed by its value.
class SimdjsonValue::Object {
public:
    class const_iterator {
    public:
        const_iterator(SimdjsonDocument* document, std::size_t at) : m_document(document), m_at(at) {}
        QString key() const;
        SimdjsonValue value() const { return SimdjsonValue(m_document, m_at + 1); }
        const_iterator& operator++();
        bool operator==(const const_iterator& other) const { return m_at == other.m_at; }

    private:
        SimdjsonDocument* m_document;
        std::size_t m_at; // the member's key
    };

    // What a reader has learnt of the object: the packed keys of its first members, read from the
    // document once, and where its last search ended. Decoders mostly read the members in the order
    // the core writes them, so each search starts there.
    class Cursor {
    private:
        friend class Object;
        static constexpr int kept = 16;
        static constexpr int unread = -1;
        static constexpr int tooMany = kept + 1;

        int m_count = unread;
        int m_next = 0;
        qsizetype m_hint = 0; // where the last search ended in the document, for an object of too many members
        std::array<SimdjsonKey, kept> m_keys;
        std::array<std::size_t, kept> m_at;
    };

    // `at`: the object's opening word.
    Object(SimdjsonDocument* document, std::size_t at);

    // The key's last member, as the tree keeps it.
    const_iterator constFind(const QString& key) const;
    const_iterator constEnd() const { return end(); }
    // The key's last value; none when absent.
    std::optional<SimdjsonValue> find(const MemberName& name, Cursor& cursor) const;
    const_iterator begin() const { return {m_document, m_first}; }
    const_iterator end() const { return {m_document, m_end}; }

private:
    // Fills the cursor when the object has no more members than it keeps.
    void remember(Cursor& cursor) const;
    // For a name that is not packed or an object of too many members: the keys read in the document.
    std::optional<SimdjsonValue> findInDocument(const MemberName& name, Cursor& cursor) const;
    // The last member from `from` up to `to` whose key `same` accepts; `to` when there is none.
    template <typename Same> std::size_t lastBetween(std::size_t from, std::size_t to, const Same& same) const;
    // The key's last value, looked for from `hint` on (zero: from the first member) and `hint` moved
    // past it.
    template <typename Same> std::optional<SimdjsonValue> findFrom(qsizetype& hint, const Same& same) const;
    template <typename Found> auto withKeyTest(const MemberName& name, const Found& found) const;

    SimdjsonDocument* m_document;
    std::size_t m_first;
    std::size_t m_end; // the closing word
};

// One parse of an answer's result, alive while its values are read. Every text is carved from the
// document's shared blocks, as the tree carves its texts. Repeated short texts are not looked up to be
// shared: finding them took longer than making them again.
class SimdjsonDocument {
public:
    SimdjsonDocument();
    ~SimdjsonDocument();
    SimdjsonDocument(const SimdjsonDocument&) = delete;
    SimdjsonDocument& operator=(const SimdjsonDocument&) = delete;

    // The root; none when simdjson refuses the text or it holds what simdjson and the tree read
    // differently, so that the tree decides.
    std::optional<SimdjsonValue> parse(QByteArrayView text);

    // The text of the string at `at`.
    QString textAt(std::size_t at);

    // The tape of the last parse: each word holds its kind in its top byte. An array or an object
    // opens with a word that holds its count (bits 32 to 55, saturated) and the position past its close.
    char kindAt(std::size_t at) const { return char(m_tape[at] >> 56); }
    std::uint64_t wordAt(std::size_t at) const { return m_tape[at]; }
    // The position after the value that starts at `at`.
    std::size_t after(std::size_t at) const
    {
        switch (kindAt(at)) {
        case '[':
        case '{':
            return std::uint32_t(m_tape[at]);
        case 'l':
        case 'u':
        case 'd':
            return at + 2;
        default:
            return at + 1;
        }
    }
    // A string's bytes with its escapes resolved, kept as its length in four bytes and then the bytes.
    std::string_view stringAt(std::size_t at) const
    {
        const std::uint8_t* bytes = m_strings + (m_tape[at] & simdjson::internal::JSON_VALUE_MASK);
        std::uint32_t length;
        std::memcpy(&length, bytes, sizeof length);
        return {reinterpret_cast<const char*>(bytes + sizeof length), length};
    }

    // The buffer keeps room for far more than the 16 bytes past a string's start read here.
    SimdjsonKey keyAt(std::size_t at) const
    {
        const std::uint8_t* bytes = m_strings + (m_tape[at] & simdjson::internal::JSON_VALUE_MASK);
        SimdjsonKey key;
        std::memcpy(&key.length, bytes, sizeof key.length);
        std::memcpy(key.words.data(), bytes + sizeof key.length, sizeof key.words);
        return key;
    }
    // Whether the key is the name: three words compared without a loop, as this runs for every key a
    // decoder looks at.
    static bool same(const SimdjsonKey& key, const MemberName::Packed& name)
    {
        if (key.length != name.length)
            return false;
        const std::array<std::uint64_t, 2>& used = usedBytes[name.length];
        return (((key.words[0] & used[0]) ^ name.words[0]) | ((key.words[1] & used[1]) ^ name.words[1])) == 0;
    }

private:
    // For each length of a packed name, the masks of the bytes it uses in each word.
    static constexpr auto usedBytes = [] {
        std::array<std::array<std::uint64_t, 2>, MemberName::longestPacked + 1> masks{};
        for (std::size_t length = 0; length < masks.size(); ++length)
            for (std::size_t i = 0; i < length; ++i)
                masks[length][i / 8] |= std::uint64_t(0xFF) << (8 * (i % 8));
        return masks;
    }();
    // What a parse needs besides the text, kept per thread between documents: a fresh parser maps
    // some 20 MB anew for an all-time answer.
    struct Workspace {
        simdjson::dom::parser parser;
        std::unique_ptr<char[]> padded;
        std::size_t paddedCapacity = 0;
    };

    // Lent to one document at a time; a document made while another lives gets its own.
    static thread_local std::unique_ptr<Workspace> s_spareWorkspace;

    std::unique_ptr<Workspace> m_workspace;
    // Short ASCII texts, most of an answer's, widened sixteen bytes at a time into blocks of their own:
    // simdjson's string buffer keeps room past every string, so whole 16-byte loads are safe there.
    class AsciiTexts {
    public:
        AsciiTexts() = default;
        AsciiTexts(const AsciiTexts&) = delete;
        AsciiTexts& operator=(const AsciiTexts&) = delete;
        ~AsciiTexts() { finishBlock(); }

        static constexpr std::size_t longest = 64;
        // A null text unless it is ASCII and at most `longest` bytes; `bytes` may be read 15 past its end.
        QString make(std::string_view bytes);
        // The texts of an answer take fewer units than it has bytes, so one block holds them all, up to
        // a size that malloc still serves from its heap: a new block is dear, it is fresh memory, and
        // each one makes malloc sort what the last model left.
        void sizeBlocksFor(std::size_t answerBytes);

    private:
        static constexpr std::size_t largestBlockUnits = 32 * 1024;

        void startBlock();
        void finishBlock();

        qsizetype m_blockUnits = 4096;
        QString m_block;
        char16_t* m_free = nullptr;
        char16_t* m_end = nullptr;
        // References taken ahead for the texts of the block, one atomic step each way per block.
        int m_unusedReferences = 0;
    };

    AsciiTexts m_asciiTexts;
    Platform::JSONEngine::TextMaker m_texts;
    const std::uint64_t* m_tape = nullptr;
    const std::uint8_t* m_strings = nullptr;
};

// The tree's form of the value, for decoders written for the tree alone.
JSONValue asTree(const SimdjsonValue& value);

// In a model's source file: its decoder, compiled for the tree and for a simdjson document.
#define DZ_DECODE_FROM_BOTH_SOURCES(Type)                                                                              \
    template Type Type::decode(const JSONValue&);                                                                      \
    template Type Type::decode(const SimdjsonValue&)

// Decodes T straight from the bytes of an answer's result; none when the tree should decide (the
// text is refused, holds what the two read differently, or does not have T's shape).
template <typename T> std::optional<T> decodeDirectly(QByteArrayView result)
{
    SimdjsonDocument document;
    const std::optional<SimdjsonValue> root = document.parse(result);
    if (!root)
        return std::nullopt;
    try {
        return decodeValue<T>(*root);
    } catch (const DecodingError&) {
        return std::nullopt;
    }
}

inline bool SimdjsonValue::isNull() const { return !m_document || m_document->kindAt(m_at) == 'n'; }

inline std::optional<bool> SimdjsonValue::ifBool() const
{
    if (!m_document)
        return std::nullopt;
    switch (m_document->kindAt(m_at)) {
    case 't':
        return true;
    case 'f':
        return false;
    default:
        return std::nullopt;
    }
}

inline std::optional<double> SimdjsonValue::ifNumber() const
{
    if (!m_document)
        return std::nullopt;
    switch (m_document->kindAt(m_at)) {
    case 'd':
        return std::bit_cast<double>(m_document->wordAt(m_at + 1));
    case 'l':
        return double(std::bit_cast<std::int64_t>(m_document->wordAt(m_at + 1)));
    case 'u':
        return double(m_document->wordAt(m_at + 1));
    default:
        return std::nullopt;
    }
}

inline std::optional<SimdjsonValue::String> SimdjsonValue::ifString() const
{
    if (!m_document || m_document->kindAt(m_at) != '"')
        return std::nullopt;
    return String(m_document, m_at);
}

inline SimdjsonValue::String::operator QString() const { return m_document->textAt(m_at); }

inline bool SimdjsonValue::String::operator==(QStringView text) const
{
    for (const QChar unit : text)
        if (unit.unicode() >= 0x80)
            return QString(*this) == text;
    // An ASCII text has a byte for each unit; a string holding any other character differs in a byte.
    const std::string_view bytes = m_document->stringAt(m_at);
    if (bytes.size() != std::size_t(text.size()))
        return false;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (char16_t(static_cast<unsigned char>(bytes[i])) != text[qsizetype(i)].unicode())
            return false;
    return true;
}

inline std::optional<SimdjsonValue::Array> SimdjsonValue::ifArray() const
{
    if (!m_document || m_document->kindAt(m_at) != '[')
        return std::nullopt;
    return Array(m_document, m_at);
}

inline std::optional<SimdjsonValue::Object> SimdjsonValue::ifObject() const
{
    if (!m_document || m_document->kindAt(m_at) != '{')
        return std::nullopt;
    return Object(m_document, m_at);
}

inline SimdjsonValue::Array::Array(SimdjsonDocument* document, std::size_t at)
    : m_document(document), m_first(at + 1), m_end(document->after(at) - 1)
{
}

inline std::size_t SimdjsonValue::Array::size() const
{
    const std::size_t count = std::size_t(m_document->wordAt(m_first - 1) >> 32) & simdjson::internal::JSON_COUNT_MASK;
    if (count < simdjson::internal::JSON_COUNT_MASK)
        return count;
    std::size_t counted = 0;
    for (std::size_t at = m_first; at < m_end; at = m_document->after(at))
        ++counted;
    return counted;
}

inline SimdjsonValue::Array::const_iterator& SimdjsonValue::Array::const_iterator::operator++()
{
    m_at = m_document->after(m_at);
    return *this;
}

inline SimdjsonValue::Object::Object(SimdjsonDocument* document, std::size_t at)
    : m_document(document), m_first(at + 1), m_end(document->after(at) - 1)
{
}

inline QString SimdjsonValue::Object::const_iterator::key() const { return m_document->textAt(m_at); }

inline SimdjsonValue::Object::const_iterator& SimdjsonValue::Object::const_iterator::operator++()
{
    m_at = m_document->after(m_at + 1);
    return *this;
}

template <typename Same>
std::size_t SimdjsonValue::Object::lastBetween(std::size_t from, std::size_t to, const Same& same) const
{
    std::size_t found = to;
    for (std::size_t at = from; at < to; at = m_document->after(at + 1))
        if (same(at))
            found = at;
    return found;
}

// Tests a member's key: in place for a packed name, as text for any other.
template <typename Found> auto SimdjsonValue::Object::withKeyTest(const MemberName& name, const Found& found) const
{
    if (const MemberName::Packed* packed = name.packed())
        return found([this, packed](std::size_t at) { return SimdjsonDocument::same(m_document->keyAt(at), *packed); });
    return found([this, &name](std::size_t at) { return m_document->textAt(at) == name.text(); });
}

inline SimdjsonValue::Object::const_iterator SimdjsonValue::Object::constFind(const QString& key) const
{
    return withKeyTest(
        key, [this](const auto& same) { return const_iterator(m_document, lastBetween(m_first, m_end, same)); });
}

template <typename Same>
std::optional<SimdjsonValue> SimdjsonValue::Object::findFrom(qsizetype& hint, const Same& same) const
{
    const std::size_t start = hint > 0 ? std::size_t(hint) : m_first;
    // A member found from `start` on is its key's last: that search went on to the end.
    std::size_t found = lastBetween(start, m_end, same);
    if (found == m_end && (found = lastBetween(m_first, start, same)) == start)
        return std::nullopt;
    hint = qsizetype(m_document->after(found + 1));
    return SimdjsonValue(m_document, found + 1);
}

inline std::optional<SimdjsonValue> SimdjsonValue::Object::find(const MemberName& name, Cursor& cursor) const
{
    const MemberName::Packed* packed = name.packed();
    if (packed && cursor.m_count == Cursor::unread)
        remember(cursor);
    if (!packed || cursor.m_count == Cursor::tooMany)
        return findInDocument(name, cursor);
    // A key found from the last search's end on is its last: that search went on to the end.
    int found = -1;
    for (int i = cursor.m_next; i < cursor.m_count; ++i)
        if (SimdjsonDocument::same(cursor.m_keys[i], *packed))
            found = i;
    if (found < 0)
        for (int i = 0; i < cursor.m_next; ++i)
            if (SimdjsonDocument::same(cursor.m_keys[i], *packed))
                found = i;
    if (found < 0)
        return std::nullopt;
    cursor.m_next = found + 1;
    return SimdjsonValue(m_document, cursor.m_at[found] + 1);
}

inline QString SimdjsonDocument::textAt(std::size_t at)
{
    const std::string_view bytes = stringAt(at);
    QString text = m_asciiTexts.make(bytes);
    if (text.isNull())
        text = m_texts.make(bytes);
    return text;
}

inline QString SimdjsonDocument::AsciiTexts::make(std::string_view bytes)
{
#if defined(__SSE2__)
    const std::size_t size = bytes.size();
    if (size == 0 || size > longest)
        return QString();
    // Whole 16-unit stores and the terminating zero.
    if (std::size_t(m_end - m_free) < size + 16 + 1)
        startBlock();
    const __m128i zero = _mm_setzero_si128();
    for (std::size_t at = 0; at < size; at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at));
        const unsigned inText = size - at >= 16 ? 0xFFFFu : (1u << (size - at)) - 1;
        if (unsigned(_mm_movemask_epi8(block)) & inText)
            return QString();
        _mm_storeu_si128(reinterpret_cast<__m128i*>(m_free + at), _mm_unpacklo_epi8(block, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(m_free + at + 8), _mm_unpackhi_epi8(block, zero));
    }
    char16_t* begin = m_free;
    begin[size] = u'\0';
    m_free += size + 1;
    --m_unusedReferences;
    // A view into the block that shares it; Qt frees the block with the last text that holds it.
    return QString(QStringPrivate(m_block.data_ptr().d_ptr(), begin, qsizetype(size)));
#else
    Q_UNUSED(bytes);
    return QString();
#endif
}

} // namespace DodiZavudiKit

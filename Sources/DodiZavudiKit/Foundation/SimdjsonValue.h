#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"
#include "Platform/JSONEngine.h"

#include <QByteArrayView>
#include <QString>

#include <simdjson.h>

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
        std::array<MemberName::Packed, kept> m_keys;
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
    void remember(Cursor& cursor) const;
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

// One parse of an answer's result, alive while its values are read. Short texts repeat across an
// answer's rows (cell keys, units, workout names): the first of each in a slot is made once and
// shared. Every text is carved from the document's shared blocks, as the tree carves its texts.
class SimdjsonDocument {
public:
    SimdjsonDocument();
    ~SimdjsonDocument();
    SimdjsonDocument(const SimdjsonDocument&) = delete;
    SimdjsonDocument& operator=(const SimdjsonDocument&) = delete;

    // The root; none when simdjson refuses the text or it holds what simdjson and the tree read
    // differently, so that the tree decides.
    std::optional<SimdjsonValue> parse(QByteArrayView text);

    QString text(std::string_view bytes);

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

    // The key at `at` as a packed name holds it, read as three words without a loop; a key longer
    // than a packed name keeps its length, so it matches none. The string buffer keeps room for far
    // more than the 16 bytes past a string's start that this reads.
    MemberName::Packed keyAt(std::size_t at) const
    {
        const std::uint8_t* bytes = m_strings + (m_tape[at] & simdjson::internal::JSON_VALUE_MASK);
        MemberName::Packed key;
        std::memcpy(&key.length, bytes, sizeof key.length);
        std::memcpy(key.words.data(), bytes + sizeof key.length, sizeof key.words);
        const std::array<std::uint64_t, 2>& used =
            usedBytes[std::min<std::size_t>(key.length, MemberName::longestPacked)];
        key.words[0] &= used[0];
        key.words[1] &= used[1];
        return key;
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
    static constexpr std::size_t longestShared = 24;
    static constexpr int sharedSlotBits = 10;
    static constexpr std::size_t sharedSlots = std::size_t(1) << sharedSlotBits;
    static constexpr int referencesAhead = 64;
    // Three words that together cover every byte of a text up to `longestShared` bytes, so that texts
    // of one size are equal when their words are: compared without a loop or a call.
    struct Fingerprint {
        std::uint64_t words[3] = {0, 0, 0};
        bool operator==(const Fingerprint&) const = default;
    };
    static Fingerprint fingerprint(std::string_view bytes);
    struct SharedText {
        std::uint8_t size = 0;
        Fingerprint print;
        QString text;
        // References to the text's block taken ahead, handed out one per copy without an atomic step.
        int spareReferences = 0;
    };
    QString copyOf(SharedText& shared);

    // What a parse needs besides the text, kept per thread between documents: a fresh parser maps
    // some 20 MB anew for an all-time answer. The slots are emptied for each document: a text kept
    // from an earlier one would keep that answer's blocks alive.
    struct Workspace {
        simdjson::dom::parser parser;
        std::unique_ptr<char[]> padded;
        std::size_t paddedCapacity = 0;
        // Per slot, its text's hash with the lowest bit set, or zero while it is empty: small enough to stay
        // in the processor's nearest cache, so that a text whose slot holds another goes without reading it.
        std::unique_ptr<std::uint64_t[]> tags = std::make_unique<std::uint64_t[]>(sharedSlots);
        std::unique_ptr<SharedText[]> shared = std::make_unique<SharedText[]>(sharedSlots);
    };

    QString made(std::string_view bytes) { return m_texts.make(bytes); }

    // Lent to one document at a time; a document made while another lives gets its own.
    static thread_local std::unique_ptr<Workspace> s_spareWorkspace;

    std::unique_ptr<Workspace> m_workspace;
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

inline SimdjsonValue::String::operator QString() const { return m_document->text(m_document->stringAt(m_at)); }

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

inline QString SimdjsonValue::Object::const_iterator::key() const
{
    return m_document->text(m_document->stringAt(m_at));
}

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
        return found([this, packed](std::size_t at) { return m_document->keyAt(at) == *packed; });
    return found([this, &name](std::size_t at) { return m_document->text(m_document->stringAt(at)) == name.text(); });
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

inline void SimdjsonValue::Object::remember(Cursor& cursor) const
{
    int count = 0;
    for (std::size_t at = m_first; at < m_end; at = m_document->after(at + 1), ++count) {
        if (count == Cursor::kept) {
            cursor.m_count = Cursor::tooMany;
            return;
        }
        cursor.m_keys[count] = m_document->keyAt(at);
        cursor.m_at[count] = at;
    }
    cursor.m_count = count;
}

inline std::optional<SimdjsonValue> SimdjsonValue::Object::find(const MemberName& name, Cursor& cursor) const
{
    const MemberName::Packed* packed = name.packed();
    if (packed && cursor.m_count == Cursor::unread)
        remember(cursor);
    if (!packed || cursor.m_count == Cursor::tooMany)
        return withKeyTest(name, [this, &cursor](const auto& same) { return findFrom(cursor.m_hint, same); });
    // A key found from the last search's end on is its last: that search went on to the end.
    int found = -1;
    for (int i = cursor.m_next; i < cursor.m_count; ++i)
        if (cursor.m_keys[i] == *packed)
            found = i;
    if (found < 0)
        for (int i = 0; i < cursor.m_next; ++i)
            if (cursor.m_keys[i] == *packed)
                found = i;
    if (found < 0)
        return std::nullopt;
    cursor.m_next = found + 1;
    return SimdjsonValue(m_document, cursor.m_at[found] + 1);
}

inline SimdjsonDocument::Fingerprint SimdjsonDocument::fingerprint(std::string_view text)
{
    const auto word = [](const char* at, auto type) {
        decltype(type) value;
        std::memcpy(&value, at, sizeof value);
        return std::uint64_t(value);
    };
    const char* bytes = text.data();
    const std::size_t size = text.size();
    Fingerprint print;
    if (size > 8) {
        // Overlapping words: the first eight bytes, the last eight and, beyond sixteen, the eight after the first.
        print.words[0] = word(bytes, std::uint64_t());
        print.words[1] = word(bytes + size - 8, std::uint64_t());
        if (size > 16)
            print.words[2] = word(bytes + 8, std::uint64_t());
    } else if (size >= 4) {
        print.words[0] = word(bytes, std::uint32_t()) | word(bytes + size - 4, std::uint32_t()) << 32;
    } else if (size > 0) {
        const auto byte = [&](std::size_t at) { return std::uint64_t(static_cast<unsigned char>(bytes[at])); };
        print.words[0] = byte(0) | byte(size / 2) << 8 | byte(size - 1) << 16;
    }
    return print;
}

inline QString SimdjsonDocument::text(std::string_view bytes)
{
    if (bytes.size() > longestShared)
        return made(bytes);
    const Fingerprint print = fingerprint(bytes);
    const std::uint64_t mix = (print.words[0] ^ (print.words[1] * 0x9E3779B97F4A7C15ULL) ^
                               (print.words[2] * 0xC2B2AE3D27D4EB4FULL) ^ bytes.size()) *
                              0xFF51AFD7ED558CCDULL;
    const std::size_t index = mix >> (64 - sharedSlotBits);
    std::uint64_t& tag = m_workspace->tags[index];
    SharedText& slot = m_workspace->shared[index];
    if (tag == (mix | 1)) {
        if (slot.size == bytes.size() && slot.print == print)
            return copyOf(slot);
        return made(bytes);
    }
    if (tag != 0)
        return made(bytes); // the first text of the slot stays: a row's unique texts would evict the repeated ones
    tag = mix | 1;
    slot.text = made(bytes);
    slot.size = std::uint8_t(bytes.size());
    slot.print = print;
    return copyOf(slot);
}

inline QString SimdjsonDocument::copyOf(SharedText& shared)
{
    QStringPrivate& text = shared.text.data_ptr();
    if (!text.d_ptr())
        return shared.text;
    if (shared.spareReferences == 0) {
        text.d_ptr()->ref_.fetchAndAddRelaxed(referencesAhead);
        shared.spareReferences = referencesAhead;
    }
    --shared.spareReferences;
    return QString(QStringPrivate(text.d_ptr(), text.data(), text.size));
}

} // namespace DodiZavudiKit

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One JSON reader and writer for every JSON value type of the app. Each type keeps its own rules
// (nesting limit, how an underflowing number reads, error texts) and its own tree; the engine checks
// the text and reports what it holds, in order, to the type's builder.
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

// A text followed by this many readable bytes (whatever they hold) is read where it lies; any other is
// copied first, as the fast reader looks a little past a text's end.
inline constexpr std::size_t inPlacePadding = 64;

struct ReadOptions {
    int maxDepth = 512;
    // A number too small for a double reads as zero; otherwise it is refused.
    bool underflowIsZero = true;
    // A byte-order mark before the value is skipped; otherwise it is refused like any other stray byte.
    bool skipLeadingByteOrderMark = false;
    // Bytes past the text's end that may be read; from `inPlacePadding` on, the text is not copied.
    std::size_t readableAfter = 0;
};

// UTF-8 to text with every character kept: QString::fromUtf8 drops a leading byte-order mark.
QString textFromUtf8(const char* data, qsizetype size);
// A JSON string literal, quotes included; a lone surrogate, which has no UTF-8 form, as U+FFFD.
void writeString(QByteArray& out, const QString& text, bool escapeSlashes);
// The same of well-formed UTF-8.
void writeString(QByteArray& out, std::string_view utf8, bool escapeSlashes);
// Text as UTF-8, a lone surrogate as U+FFFD.
void appendUtf8(QByteArray& out, QStringView text);
// Integral numbers below 2^53 as integer literals, others in their shortest round-trip form; with
// `markNonInteger` that form always has a point or an exponent. False for NaN and the infinities.
bool writeNumber(QByteArray& out, double x, bool markNonInteger);

// What a reader finds, in the order of the text: each value, each member's key before its value, and
// the start and end of each array and object. A start may say how many items or members follow
// (exactly, when it is not zero), so a tree can make room for them at once.
class Events {
public:
    virtual void null() = 0;
    virtual void boolean(bool value) = 0;
    virtual void number(double value) = 0;
    // Well-formed UTF-8 with the escapes resolved; the bytes last only for the call.
    virtual void string(std::string_view utf8) = 0;
    virtual void key(std::string_view utf8) = 0;
    virtual void beginArray(std::size_t sizeHint) = 0;
    virtual void endArray() = 0;
    virtual void beginObject(std::size_t sizeHint) = 0;
    virtual void endObject() = 0;
    // Forget everything reported so far: the text is read again from its start.
    virtual void restart() = 0;

protected:
    ~Events() = default;
};

// Reads one JSON text (any kind at the top level, white space around it) and reports it. simdjson
// reads it where its answer is certain to be the engine's own; the engine's reader reads the rest and
// words every failure. Throws Failure.
void read(QByteArrayView text, ReadOptions options, Events& events);
// The engine's own reader alone, which read() falls back to: both report the same for every text.
void readWithOwnReader(QByteArrayView text, ReadOptions options, Events& events);

// A T kept by each thread from one parse to the next, so that a parse does not build it afresh; lent to
// one parse at a time. A parse that may not take the thread's (`shared` false), or that starts while
// another has it, gets one of its own.
template <typename T> class ThreadLease {
public:
    explicit ThreadLease(bool shared = true)
    {
        thread_local Kept kept;
        if (shared && !kept.lent) {
            kept.lent = true;
            m_lent = &kept.lent;
            m_value = &kept.value;
        } else {
            m_own = std::make_unique<T>();
            m_value = m_own.get();
        }
    }
    ~ThreadLease()
    {
        if (m_lent)
            *m_lent = false;
    }
    ThreadLease(const ThreadLease&) = delete;
    ThreadLease& operator=(const ThreadLease&) = delete;

    T& operator*() const { return *m_value; }
    T* operator->() const { return m_value; }

private:
    struct Kept {
        T value;
        bool lent = false;
    };

    std::unique_ptr<T> m_own;
    T* m_value = nullptr;
    bool* m_lent = nullptr;
};

// The strings of one parse, packed many to a block that the last string still alive in it frees:
// one allocation for a few thousand short strings instead of one each. A long string, which would
// keep little company alive, gets a block of its own.
class TextMaker {
public:
    // The strings of a text never take more UTF-16 units than it has bytes: a short text's first
    // block is no larger than the text.
    explicit TextMaker(std::size_t textBytes = std::numeric_limits<std::size_t>::max()) : m_textBytes(textBytes) {}
    TextMaker(const TextMaker&) = delete;
    TextMaker& operator=(const TextMaker&) = delete;

    // From well-formed UTF-8.
    QString make(std::string_view utf8);

    ~TextMaker() { finishBlock(); }

private:
    void finishBlock();

    std::size_t m_textBytes;
    QString m_block;
    char16_t* m_free = nullptr;
    char16_t* m_end = nullptr;
    // References taken ahead for the strings of the block, one atomic step each way per block.
    int m_unusedReferences = 0;
};

// The keys of one parse, each made once and known by a small number: the objects of one answer
// repeat the same few keys, and equal numbers mean equal keys.
class KeyTable {
public:
    using Id = std::uint32_t;

    Id intern(std::string_view utf8);
    std::size_t size() const { return m_entries.size(); }
    // The UTF-8 of all its keys.
    std::size_t keyBytes() const { return m_bytes.size(); }
    const QString& text(Id id) const { return m_entries[id].text; }
    std::string_view bytes(Id id) const
    {
        const Entry& entry = m_entries[id];
        return std::string_view(m_bytes.data() + entry.offset, entry.size);
    }

    // Keys are short: compared in place, without a loop below eight bytes, rather than through memcmp.
    static bool sameBytes(std::string_view a, std::string_view b)
    {
        const std::size_t n = a.size();
        if (n != b.size())
            return false;
        const char* x = a.data();
        const char* y = b.data();
        if (n >= 8) {
            for (std::size_t i = 0; i + 8 < n; i += 8)
                if (wordAt<std::uint64_t>(x + i) != wordAt<std::uint64_t>(y + i))
                    return false;
            return wordAt<std::uint64_t>(x + n - 8) == wordAt<std::uint64_t>(y + n - 8);
        }
        if (n >= 4)
            return wordAt<std::uint32_t>(x) == wordAt<std::uint32_t>(y) &&
                   wordAt<std::uint32_t>(x + n - 4) == wordAt<std::uint32_t>(y + n - 4);
        return n == 0 || (x[0] == y[0] && x[n / 2] == y[n / 2] && x[n - 1] == y[n - 1]);
    }

    // Whether no key occurs twice; most objects have no duplicates.
    bool allDistinct(std::span<const Id> keys);
    // The index of each key's last occurrence (the one that wins), in order.
    std::vector<std::size_t> lastOccurrences(std::span<const Id> keys);

private:
    template <typename Word> static Word wordAt(const char* p)
    {
        Word word;
        std::memcpy(&word, p, sizeof word);
        return word;
    }

    struct Entry {
        std::uint32_t offset; // of its UTF-8 in m_bytes
        std::uint32_t size;
        QString text;
        std::uint32_t stamp = 0; // the last check of distinct keys that met it
        // The key that followed this one last time: in an answer's rows the keys come in the same
        // order, so most keys are found by one comparison.
        Id next = none;
    };
    static constexpr Id none = ~Id(0);

    Id find(std::string_view utf8);
    std::uint32_t nextStamp();

    void grow();

    std::vector<Entry> m_entries;
    std::string m_bytes;     // the keys' UTF-8, one after another
    std::vector<Id> m_slots; // an entry's number plus one; zero is free
    std::uint32_t m_stamp = 0;
    Id m_last = none;
};

// The reports of a reader made into one builder's tree, each value made once its items are known. A
// builder makes the type's values:
//   Value null(); Value boolean(bool); Value number(double);
//   Value string(std::string_view utf8), or string(QString);
//   Key key(std::string_view utf8), or none: the keys are then QStrings;
//   Value array(std::span<Value>);                     // elements may be moved from
//   Value object(std::span<Key> keys, std::span<Value>); // duplicate keys possible, last wins
template <typename Builder> class Tree final : public Events {
    static constexpr bool makesOwnKeys = requires(Builder & builder, std::string_view utf8) { builder.key(utf8); };
    static auto keyType()
    {
        if constexpr (makesOwnKeys)
            return decltype(std::declval<Builder&>().key(std::string_view()))();
        else
            return QString();
    }

public:
    using Value = typename Builder::Value;
    using Key = decltype(keyType());

    explicit Tree(Builder& builder) : m_builder(builder), m_scratch(*m_lease) {}
    ~Tree() { m_scratch.release(); }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    Value take() { return std::move(m_scratch.values.back()); }

    void null() override { m_scratch.values.push_back(m_builder.null()); }
    void boolean(bool value) override { m_scratch.values.push_back(m_builder.boolean(value)); }
    void number(double value) override { m_scratch.values.push_back(m_builder.number(value)); }
    void string(std::string_view utf8) override
    {
        if constexpr (requires { m_builder.string(utf8); })
            m_scratch.values.push_back(m_builder.string(utf8));
        else
            m_scratch.values.push_back(m_builder.string(textFromUtf8(utf8.data(), qsizetype(utf8.size()))));
    }
    void key(std::string_view utf8) override
    {
        if constexpr (makesOwnKeys)
            m_scratch.keys.push_back(m_builder.key(utf8));
        else
            m_scratch.keys.push_back(textFromUtf8(utf8.data(), qsizetype(utf8.size())));
    }
    void beginArray(std::size_t) override { m_scratch.starts.push_back(m_scratch.values.size()); }
    void endArray() override
    {
        std::vector<Value>& values = m_scratch.values;
        const std::size_t first = takeStart();
        Value array = m_builder.array(std::span<Value>(values.data() + first, values.size() - first));
        values.resize(first);
        values.push_back(std::move(array));
    }
    void beginObject(std::size_t) override { m_scratch.starts.push_back(m_scratch.values.size()); }
    void endObject() override
    {
        std::vector<Value>& values = m_scratch.values;
        std::vector<Key>& keys = m_scratch.keys;
        const std::size_t firstValue = takeStart();
        const std::size_t members = values.size() - firstValue;
        const std::size_t firstKey = keys.size() - members;
        Value object = m_builder.object(std::span<Key>(keys.data() + firstKey, members),
                                        std::span<Value>(values.data() + firstValue, members));
        keys.resize(firstKey);
        values.resize(firstValue);
        values.push_back(std::move(object));
    }
    void restart() override
    {
        m_scratch.values.clear();
        m_scratch.keys.clear();
        m_scratch.starts.clear();
    }

private:
    std::size_t takeStart()
    {
        const std::size_t first = m_scratch.starts.back();
        m_scratch.starts.pop_back();
        return first;
    }

    // The stacks, kept by each thread from one parse to the next, so that a short line does not
    // allocate and free them each time.
    struct Scratch {
        // A stack grown beyond this by a huge document is not kept.
        static constexpr std::size_t keptCapacity = 1 << 16;

        std::vector<Value> values;
        std::vector<Key> keys;
        std::vector<std::size_t> starts; // where each open array's or object's values begin

        void release()
        {
            values.clear();
            keys.clear();
            starts.clear();
            if (values.capacity() > keptCapacity)
                std::vector<Value>().swap(values);
            if (keys.capacity() > keptCapacity)
                std::vector<Key>().swap(keys);
        }
    };

    Builder& m_builder;
    ThreadLease<Scratch> m_lease;
    Scratch& m_scratch;
};

template <typename Builder> typename Builder::Value read(QByteArrayView text, ReadOptions options, Builder& builder)
{
    Tree<Builder> tree(builder);
    read(text, options, static_cast<Events&>(tree));
    return tree.take();
}

} // namespace Platform::JSONEngine

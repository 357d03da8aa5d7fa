#include "DodiZavudiKit/Foundation/JSONValue.h"

#include "Platform/JSONEngine.h"

#include <QAnyStringView>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <limits>
#include <new>
#include <span>
#include <type_traits>

namespace DodiZavudiKit {

namespace {

namespace Engine = Platform::JSONEngine;

const char* message(Engine::SyntaxError kind)
{
    using enum Engine::SyntaxError;
    switch (kind) {
    case noValue:
        return "Kein JSON-Wert";
    case trailingCharacters:
        return "Zeichen nach dem JSON-Wert";
    case tooDeep:
        return "JSON zu tief verschachtelt";
    case unterminatedArray:
        return "Array nicht abgeschlossen";
    case unterminatedObject:
        return "Objekt nicht abgeschlossen";
    case expectedArraySeparator:
    case expectedObjectSeparator:
        return "Komma erwartet";
    case expectedKey:
        return "Schlüssel erwartet";
    case expectedColon:
        return "Doppelpunkt erwartet";
    case badUnicodeEscape:
        return "Ungültige Unicode-Maskierung";
    case loneSurrogate:
        return "Einzelnes Ersatzzeichen";
    case unterminatedString:
        return "Zeichenkette nicht abgeschlossen";
    case controlCharacter:
        return "Steuerzeichen in Zeichenkette";
    case invalidUtf8:
        return "Ungültiges UTF-8";
    case badEscape:
        return "Ungültige Maskierung";
    case missingIntegerDigits:
    case missingFractionDigits:
    case missingExponentDigits:
        return "Ziffer erwartet";
    case numberOverflow:
    case numberUnderflow:
        return "Zahl zu groß";
    }
    return "Kein JSON-Wert";
}

bool canonicallyEqual(const QString& a, const QString& b)
{
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

bool isAscii(std::string_view utf8)
{
    return std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// ASCII text is its own canonical form: only text beyond it is normalised to compare.
bool canonicallyEqual(JSONString a, JSONString b)
{
    return a == b || (!(isAscii(a.utf8()) && isAscii(b.utf8())) && canonicallyEqual(a.toString(), b.toString()));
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

// Up to this many members a scan beats hashing the key.
constexpr std::uint32_t scanUpTo = 16;

// Gives back `count` references; true when they were the last, and the caller frees. Whoever holds
// every reference left skips the atomic step: no one else can take one meanwhile. Tearing a tree
// down mostly finds it so.
bool droppedLast(std::atomic<int>& references, int count)
{
    return references.load(std::memory_order_acquire) == count ||
           references.fetch_sub(count, std::memory_order_acq_rel) == count;
}

// One of the references to a shared part of the tree taken ahead, in bulk when none are left: one
// atomic step for many values that share it. The unused ones go back when the parse ends.
void takeAhead(std::atomic<int>& references, int& unused)
{
    constexpr int bulk = 1024;
    if (unused == 0) {
        references.fetch_add(bulk, std::memory_order_relaxed);
        unused = bulk;
    }
    --unused;
}

} // namespace

// The keys of one or more objects, in member order. Objects share them only while they have the same
// keys; an object that changes its keys first takes a copy of its own.
struct JSONValue::Object::Keys {
    std::atomic<int> references{1};
    std::uint32_t size = 0;
    std::uint32_t capacity = 0;
    std::unique_ptr<QHash<QString, std::uint32_t>> index; // only for large objects

    QString* texts() { return reinterpret_cast<QString*>(this + 1); }

    static Keys* make(std::uint32_t capacity)
    {
        Keys* keys = new (::operator new(sizeof(Keys) + std::size_t(capacity) * sizeof(QString))) Keys;
        keys->capacity = capacity;
        return keys;
    }

    static Keys* retain(Keys* keys)
    {
        if (keys)
            keys->references.fetch_add(1, std::memory_order_relaxed);
        return keys;
    }

    static void release(Keys* keys, int count = 1)
    {
        if (!keys || !droppedLast(keys->references, count))
            return;
        std::destroy_n(keys->texts(), keys->size);
        keys->~Keys();
        ::operator delete(keys);
    }

    void append(const QString& key)
    {
        new (texts() + size) QString(key);
        ++size;
        if (index)
            index->insert(key, size - 1);
        else if (size > scanUpTo)
            rebuildIndex();
    }

    void rebuildIndex()
    {
        index.reset();
        if (size <= scanUpTo)
            return;
        index = std::make_unique<QHash<QString, std::uint32_t>>();
        index->reserve(size);
        for (std::uint32_t i = 0; i < size; ++i)
            index->insert(texts()[i], i);
    }
};

// One allocation that parts of values are carved from, freed with the last reference to it: the
// objects, arrays and long strings of a parse, a few hundred to a block (so a part kept from a large
// answer keeps its block of 16 KiB), or a single part.
struct alignas(16) JSONValue::Block {
    static constexpr std::size_t carvedBytes = 16 * 1024;

    std::atomic<int> references;

    char* bytes() { return reinterpret_cast<char*>(this + 1); }

    static Block* make(std::size_t bytes, int references)
    {
        return new (::operator new(sizeof(Block) + bytes)) Block{references};
    }

    static void release(Block* block, int count)
    {
        if (block && droppedLast(block->references, count))
            ::operator delete(block);
    }
};

// Carves the parts of one parse from shared blocks, each part holding a reference to its block; a part
// that would fill a good part of one gets a block of its own.
class JSONValue::Carver {
public:
    struct Carved {
        char* place;
        Block* block;
    };

    // A short text's tree takes a few bytes for each of its bytes at most: its first block is small.
    explicit Carver(std::size_t textBytes)
        : m_nextBlockBytes(std::clamp<std::size_t>(textBytes * 8, 512, Block::carvedBytes))
    {
    }
    Carver(const Carver&) = delete;
    Carver& operator=(const Carver&) = delete;
    ~Carver() { Block::release(m_block, m_unusedReferences); }

    static Carved alone(std::size_t bytes)
    {
        Block* block = Block::make(bytes, 1);
        return {block->bytes(), block};
    }

    Carved carve(std::size_t bytes, std::size_t alignment)
    {
        if (bytes > Block::carvedBytes / 4)
            return alone(bytes);
        std::size_t at = (m_used + alignment - 1) & ~(alignment - 1);
        if (!m_block || at + bytes > m_capacity) {
            startBlock(std::max(bytes, std::exchange(m_nextBlockBytes, Block::carvedBytes)));
            at = 0;
        }
        m_used = at + bytes;
        --m_unusedReferences;
        return {m_block->bytes() + at, m_block};
    }

private:
    void startBlock(std::size_t bytes)
    {
        Block::release(m_block, m_unusedReferences);
        // No part is smaller than a long string: no block holds more parts than that, and the
        // references taken for them at once go back, unused, when the block is full.
        m_unusedReferences = int(bytes / (shortTextBytes + 1));
        m_block = Block::make(bytes, m_unusedReferences);
        m_capacity = bytes;
        m_used = 0;
    }

    std::size_t m_nextBlockBytes;
    Block* m_block = nullptr;
    std::size_t m_capacity = 0;
    std::size_t m_used = 0;
    int m_unusedReferences = 0;
};

// What an array or object value points to, shared by every copy and destroyed with the last. A parsed
// one holds its values right behind it, in the block it is carved from.
template <typename Container> struct JSONValue::Shared {
    std::atomic<int> references{1};
    std::uint32_t fromBlock = 0; // how far it lies from the start of its block
    Container container;

    static std::size_t bytesFor(std::uint32_t values)
    {
        return sizeof(Shared) + std::size_t(values) * sizeof(JSONValue);
    }

    static Shared* at(Carver::Carved carved)
    {
        static_assert(sizeof(Shared) % alignof(JSONValue) == 0);
        auto* shared = new (carved.place) Shared;
        shared->fromBlock = std::uint32_t(carved.place - reinterpret_cast<char*>(carved.block));
        shared->container.m_values.data = reinterpret_cast<JSONValue*>(shared + 1);
        return shared;
    }

    // A caller's array or object, in an allocation of its own.
    static Shared* holding(Container container)
    {
        const Carver::Carved carved = Carver::alone(sizeof(Shared));
        auto* shared = new (carved.place) Shared;
        shared->fromBlock = std::uint32_t(carved.place - reinterpret_cast<char*>(carved.block));
        shared->container = std::move(container);
        return shared;
    }

    static void destroy(Shared* shared)
    {
        Block* block = reinterpret_cast<Block*>(reinterpret_cast<char*>(shared) - shared->fromBlock);
        shared->~Shared();
        Block::release(block, 1);
    }
};

JSONValue::Values::Values(const Values& other)
    : data(other.size ? static_cast<JSONValue*>(::operator new(other.size * sizeof(JSONValue))) : nullptr),
      size(other.size), capacity(other.size)
{
    std::uninitialized_copy_n(other.data, size, data);
}

JSONValue::Values::~Values()
{
    // The long strings of a parsed array or object mostly share one block: the references they hold
    // on it go back in one step.
    Block* block = nullptr;
    int held = 0;
    for (JSONValue& value : *this) {
        if (value.m_kind != Kind::String || value.m_shortTextSize != longText) {
            value.~JSONValue();
            continue;
        }
        Block* own = value.textBlock();
        if (own != block) {
            Block::release(block, held);
            block = own;
            held = 0;
        }
        ++held; // instead of the string's destructor
    }
    Block::release(block, held);
    if (capacity)
        ::operator delete(data);
}

void JSONValue::Values::reserve(std::uint32_t wanted)
{
    if (wanted <= capacity)
        return;
    auto* larger = static_cast<JSONValue*>(::operator new(std::size_t(wanted) * sizeof(JSONValue)));
    std::uninitialized_move_n(data, size, larger);
    std::destroy_n(data, size);
    if (capacity)
        ::operator delete(data);
    data = larger;
    capacity = wanted;
}

void JSONValue::Values::erase(std::uint32_t at)
{
    std::move(data + at + 1, data + size, data + at);
    std::destroy_at(data + --size);
}

JSONValue::Array::Array(std::initializer_list<JSONValue> items)
{
    m_values.reserve(std::uint32_t(items.size()));
    for (const JSONValue& item : items)
        m_values.emplaceBack(item);
}

QString JSONString::toString() const
{
    // Decoders make a QString of most strings they read: packed many to a block, as a parser's are.
    // The thread keeps only the block it is filling; a block goes with the last string in it.
    thread_local Engine::TextMaker texts;
    return texts.make(m_utf8);
}

bool JSONString::equals(QStringView text) const
{
    // UTF-8 takes as many bytes as UTF-16 takes units only for ASCII, and never fewer.
    if (std::size_t(text.size()) > m_utf8.size())
        return false;
    if (std::size_t(text.size()) < m_utf8.size())
        return QAnyStringView::equal(view(), text);
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i].unicode() != char16_t(static_cast<unsigned char>(m_utf8[std::size_t(i)])) ||
            text[i].unicode() >= 0x80)
            return false;
    return true;
}

JSONValue::JSONValue(QStringView value)
{
    QByteArray utf8;
    Engine::appendUtf8(utf8, value);
    setText(std::string_view(utf8.constData(), std::size_t(utf8.size())), nullptr);
}

void JSONValue::setText(std::string_view utf8, Carver* carver)
{
    m_kind = Kind::String;
    if (utf8.size() > shortTextBytes)
        return setLongText(utf8, carver);
    // A word from the start and one to the end, overlapping, copy any size from one word to two: no
    // call and no loop for the many short strings of an answer.
    const char* from = utf8.data();
    const std::size_t size = utf8.size();
    const auto copyEnds = [&](auto word) {
        std::memcpy(&word, from, sizeof word);
        std::memcpy(m_bytes, &word, sizeof word);
        std::memcpy(&word, from + size - sizeof word, sizeof word);
        std::memcpy(m_bytes + size - sizeof word, &word, sizeof word);
    };
    if (size >= 8) {
        copyEnds(std::uint64_t());
    } else if (size >= 4) {
        copyEnds(std::uint32_t());
    } else if (size > 0) {
        m_bytes[0] = static_cast<unsigned char>(from[0]);
        m_bytes[size / 2] = static_cast<unsigned char>(from[size / 2]);
        m_bytes[size - 1] = static_cast<unsigned char>(from[size - 1]);
    }
    m_shortTextSize = std::uint8_t(size);
}

void JSONValue::setLongText(std::string_view utf8, Carver* carver)
{
    if (utf8.size() > std::numeric_limits<std::uint32_t>::max())
        throw JSONError("Zeichenkette zu lang");
    const Carver::Carved carved = carver ? carver->carve(utf8.size(), 1) : Carver::alone(utf8.size());
    std::memcpy(carved.place, utf8.data(), utf8.size());
    m_shortTextSize = longText;
    put<const char*>(carved.place);
    put(std::uint32_t(utf8.size()), textSizeAt);
    static_assert(Block::carvedBytes + sizeof(Block) <= std::numeric_limits<std::uint16_t>::max());
    put(std::uint16_t(carved.place - reinterpret_cast<char*>(carved.block)), blockDistanceAt);
}

JSONValue::Block* JSONValue::textBlock() const
{
    return reinterpret_cast<Block*>(const_cast<char*>(get<const char*>()) - get<std::uint16_t>(blockDistanceAt));
}

JSONValue::JSONValue(Array value) : m_kind(Kind::Array) { put(SharedArray::holding(std::move(value))); }

JSONValue::JSONValue(Object value) : m_kind(Kind::Object) { put(SharedObject::holding(std::move(value))); }

JSONValue::JSONValue(const JSONValue& other) : m_shortTextSize(other.m_shortTextSize), m_kind(other.m_kind)
{
    std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
    switch (m_kind) {
    case Kind::String:
        if (m_shortTextSize == longText)
            textBlock()->references.fetch_add(1, std::memory_order_relaxed);
        break;
    case Kind::Array:
        sharedArray()->references.fetch_add(1, std::memory_order_relaxed);
        break;
    case Kind::Object:
        sharedObject()->references.fetch_add(1, std::memory_order_relaxed);
        break;
    default:
        break;
    }
}

JSONValue& JSONValue::operator=(const JSONValue& other)
{
    if (this != &other)
        *this = JSONValue(other);
    return *this;
}

void JSONValue::release() noexcept
{
    if (m_kind == Kind::Array) {
        if (droppedLast(sharedArray()->references, 1))
            SharedArray::destroy(sharedArray());
    } else if (m_kind == Kind::Object) {
        if (droppedLast(sharedObject()->references, 1))
            SharedObject::destroy(sharedObject());
    } else {
        Block::release(textBlock(), 1);
    }
}

// The keys and shapes of the objects that the parses of one thread meet, kept from one parse to the
// next: a thread reads the same few kinds of answer, whose objects repeat the same keys in the same
// orders. Shapes stay while a parse runs, as open objects may still be comparing their keys with
// them; a parse that leaves more keys, key bytes, shapes or keys of shapes than the bounds below
// (texts whose keys are data, say) makes them start afresh, so that between parses a thread keeps
// at most some hundreds of KiB, however many answers it reads. Trees keep the keys they use.
class JSONValue::ObjectShapes {
public:
    using Key = Engine::KeyTable::Id;

    // A sequence of keys and the shared keys made for it.
    struct Shape {
        std::uint32_t firstId; // where its keys begin in the keys of all shapes
        std::uint32_t size;
        Object::Keys* keys;
        int unusedReferences = 0; // to the keys, taken ahead for the objects of this shape
    };

    ObjectShapes() = default;
    ObjectShapes(const ObjectShapes&) = delete;
    ObjectShapes& operator=(const ObjectShapes&) = delete;
    ~ObjectShapes() { forget(); }

    Engine::KeyTable& keyTable() { return m_keyTable; }

    void forgetIfLarge()
    {
        if (m_keyTable.size() > keptKeys || m_keyTable.keyBytes() > keptKeyBytes || m_shapes.size() > keptShapes ||
            m_ids.size() > keptShapeKeys)
            forget();
    }

    std::span<const Key> ids(const Shape& shape) const { return {m_ids.data() + shape.firstId, shape.size}; }

    Shape* shapeFor(std::span<const Key> ids)
    {
        if (m_slots.empty())
            m_slots.assign(64, 0);
        const std::size_t mask = m_slots.size() - 1;
        std::size_t slot = hashOf(ids) & mask;
        for (; m_slots[slot] != 0; slot = (slot + 1) & mask)
            if (std::ranges::equal(this->ids(m_shapes[m_slots[slot] - 1]), ids))
                return &m_shapes[m_slots[slot] - 1];
        Shape& shape = m_shapes.emplace_back(Shape{std::uint32_t(m_ids.size()), std::uint32_t(ids.size()),
                                                   Object::Keys::make(std::uint32_t(ids.size()))});
        m_ids.insert(m_ids.end(), ids.begin(), ids.end());
        for (const Key id : ids)
            shape.keys->append(m_keyTable.text(id));
        m_slots[slot] = std::uint32_t(m_shapes.size());
        if (m_shapes.size() * 2 > m_slots.size())
            growSlots();
        return &shape;
    }

    // Where an object stands: under the key of the member it is the value of, or of the array it is an
    // item of, or at the top.
    static constexpr Key top = ~Key(0);

    // The shape of the last object that stood there: the rows of an answer's tables, and the objects
    // under one key, have the same keys.
    Shape*& lastUnder(Key context)
    {
        const std::size_t slot = Key(context + 1);
        if (slot >= m_lastUnder.size())
            m_lastUnder.resize(slot * 2 + 8);
        return m_lastUnder[slot];
    }

private:
    static constexpr std::size_t keptKeys = 2048;
    static constexpr std::size_t keptKeyBytes = 64 * 1024;
    static constexpr std::size_t keptShapes = 512;
    static constexpr std::size_t keptShapeKeys = 8192;

    static std::size_t hashOf(std::span<const Key> ids)
    {
        std::uint64_t hash = ids.size();
        for (const Key id : ids)
            hash = (hash ^ id) * 0x9E3779B97F4A7C15ULL;
        return std::size_t(hash >> 32);
    }

    void growSlots()
    {
        m_slots.assign(m_slots.size() * 2, 0);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = 0; i < m_shapes.size(); ++i) {
            std::size_t slot = hashOf(ids(m_shapes[i])) & mask;
            while (m_slots[slot] != 0)
                slot = (slot + 1) & mask;
            m_slots[slot] = std::uint32_t(i + 1);
        }
    }

    void forget()
    {
        for (const Shape& shape : m_shapes)
            Object::Keys::release(shape.keys, 1 + shape.unusedReferences);
        m_shapes.clear();
        m_ids.clear();
        m_slots.clear();
        m_lastUnder.clear();
        m_keyTable = Engine::KeyTable();
    }

    Engine::KeyTable m_keyTable;
    std::deque<Shape> m_shapes; // where they stay while the table is kept
    std::vector<Key> m_ids;
    std::vector<std::uint32_t> m_slots; // a shape's number plus one, by the hash of its keys; zero is free
    std::vector<Shape*> m_lastUnder;    // by context, the top first
};

// Builds the tree of one parse as it is read: each array and object is made where its value goes,
// with room for as many items as the reader says follow, and filled in place. Objects, arrays and long
// strings are carved from shared blocks; keys and the shapes of objects come from the thread's. The
// objects with the same keys in the same order share one array of them; as the rows of an answer's
// tables repeat the keys of the row before, an object's keys are first compared with those of the last
// object at its depth.
struct JSONValue::TreeBuilder final : Engine::Events {
    using Key = Engine::KeyTable::Id;
    using Shape = ObjectShapes::Shape;

    explicit TreeBuilder(std::size_t textBytes) : m_emptyArray(emptyArray()), m_carver(textBytes)
    {
        m_keyIds.reserve(16);
    }
    TreeBuilder(const TreeBuilder&) = delete;
    TreeBuilder& operator=(const TreeBuilder&) = delete;
    ~TreeBuilder()
    {
        m_shapes->forgetIfLarge();
        if (m_unusedEmptyReferences)
            m_emptyArray->references.fetch_sub(m_unusedEmptyReferences, std::memory_order_relaxed);
    }

    JSONValue take() { return std::move(m_root); }

    void null() override { emplace(); }
    void boolean(bool value) override { emplace(value); }
    void number(double value) override { emplace(value); }
    void string(std::string_view utf8) override { emplace().setText(utf8, &m_carver); }

    void key(std::string_view utf8) override
    {
        Open& open = m_open[m_depth - 1];
        if (open.expected && open.matched < open.expected->size) {
            const Key expected = m_shapes->ids(*open.expected)[open.matched];
            if (Engine::KeyTable::sameBytes(m_shapes->keyTable().bytes(expected), utf8)) {
                m_memberKey = expected;
                ++open.matched;
                return;
            }
        }
        unexpectedKey(open, utf8);
    }

    void beginArray(std::size_t sizeHint) override
    {
        const Key context = contextOfNext();
        // The shared empty array, unless items are known to follow.
        SharedArray* shared = m_emptyArray;
        if (sizeHint)
            shared = newPart<Array>(std::uint32_t(sizeHint));
        else
            takeAhead(m_emptyArray->references, m_unusedEmptyReferences);
        JSONValue& value = emplace(holding(shared));
        enter({.value = &value, .values = &shared->container.m_values, .capacity = sizeHint, .context = context});
    }

    void endArray() override { --m_depth; }

    void beginObject(std::size_t sizeHint) override
    {
        const Key context = contextOfNext();
        SharedObject* shared = newPart<Object>(std::uint32_t(sizeHint));
        JSONValue& value = emplace(holding(shared));
        enter({.value = &value,
               .values = &shared->container.m_values,
               .capacity = sizeHint,
               .firstKey = m_keyIds.size(),
               .context = context});
        if (Shape* expected = m_shapes->lastUnder(context))
            m_open[m_depth - 1].expected = expected;
    }

    void endObject() override
    {
        const Open& open = m_open[--m_depth];
        Object& object = open.value->sharedObject()->container;
        Shape* shape = open.expected;
        if (!shape || open.matched != shape->size) {
            if (shape)
                keepExpected(open);
            Key* ids = m_keyIds.data() + open.firstKey;
            if (!m_shapes->keyTable().allDistinct(std::span<const Key>(ids, object.m_values.size)))
                keepLastMembers(object.m_values, ids);
            shape = m_shapes->shapeFor(std::span<const Key>(ids, object.m_values.size));
            m_keyIds.resize(open.firstKey);
        }
        takeAhead(shape->keys->references, shape->unusedReferences);
        object.m_keys = shape->keys;
        m_shapes->lastUnder(open.context) = shape;
    }

    void restart() override
    {
        m_depth = 0;
        m_keyIds.clear();
        m_root = JSONValue();
    }

private:
    static SharedArray* emptyArray()
    {
        static const JSONValue empty = JSONValue(Array());
        return empty.sharedArray();
    }

    // An array or object still being filled.
    struct Open {
        JSONValue* value;
        Values* values;
        std::size_t capacity;            // the room its allocation has
        std::size_t firstKey = 0;        // where an object's keys begin in m_keyIds
        Key context = ObjectShapes::top; // where an object stands, or where an array's items do
        // While an object's keys so far are the first of this shape, they are not in m_keyIds.
        Shape* expected = nullptr;
        std::size_t matched = 0;
    };

    template <typename Container> static JSONValue holding(Shared<Container>* shared)
    {
        JSONValue value;
        value.m_kind = std::is_same_v<Container, Array> ? Kind::Array : Kind::Object;
        value.put(shared);
        return value;
    }

    template <typename Container> Shared<Container>* newPart(std::uint32_t values)
    {
        using Part = Shared<Container>;
        return Part::at(m_carver.carve(Part::bytesFor(values), alignof(Part)));
    }

    // The keys met so far, which were those expected.
    void keepExpected(const Open& open)
    {
        const std::span<const Key> expected = m_shapes->ids(*open.expected).first(open.matched);
        m_keyIds.insert(m_keyIds.end(), expected.begin(), expected.end());
    }

    Q_NEVER_INLINE void unexpectedKey(Open& open, std::string_view utf8)
    {
        if (open.expected) {
            keepExpected(open);
            open.expected = nullptr;
        }
        m_memberKey = m_shapes->keyTable().intern(utf8);
        m_keyIds.push_back(m_memberKey);
    }

    // Where the next value stands.
    Key contextOfNext() const
    {
        if (m_depth == 0)
            return ObjectShapes::top;
        const Open& open = m_open[m_depth - 1];
        return open.value->m_kind == Kind::Array ? open.context : m_memberKey;
    }

    void enter(const Open& open)
    {
        if (m_depth == m_open.size())
            m_open.resize(m_depth * 2 + 8);
        m_open[m_depth++] = open;
    }

    // Makes the next value in place: the top-level one, an array's next item or an object's value.
    template <typename... Args> JSONValue& emplace(Args&&... args)
    {
        if (m_depth == 0) {
            m_root = JSONValue(std::forward<Args>(args)...);
            return m_root;
        }
        Open& open = m_open[m_depth - 1];
        if (open.values->size == open.capacity) {
            if (open.value->m_kind == Kind::Array)
                grow<Array>(open);
            else
                grow<Object>(open);
        }
        return *new (open.values->data + open.values->size++) JSONValue(std::forward<Args>(args)...);
    }

    // More values than the reader announced (it did not know how many): a larger allocation.
    template <typename Container> Q_NEVER_INLINE void grow(Open& open)
    {
        const auto capacity = std::uint32_t(std::max<std::size_t>(4, open.capacity * 2));
        Shared<Container>* larger = newPart<Container>(capacity);
        Values& to = larger->container.m_values;
        if (Values& from = *open.values; from.size) {
            std::uninitialized_move_n(from.data, from.size, to.data);
            to.size = std::exchange(from.size, 0);
        }
        *open.value = holding(larger);
        open.values = &to;
        open.capacity = capacity;
    }

    // Duplicate keys: each key's last value stays, in the order of those last occurrences.
    void keepLastMembers(Values& values, Key* ids)
    {
        const std::vector<std::size_t> kept =
            m_shapes->keyTable().lastOccurrences(std::span<const Key>(ids, values.size));
        for (std::size_t to = 0; to < kept.size(); ++to) {
            values.data[to] = std::move(values.data[kept[to]]);
            ids[to] = ids[kept[to]];
        }
        std::destroy(values.data + kept.size(), values.end());
        values.size = std::uint32_t(kept.size());
    }

    JSONValue m_root;
    // The open arrays and objects, outermost first; kept in place as the depth changes.
    std::vector<Open> m_open;
    std::size_t m_depth = 0;
    std::vector<Key> m_keyIds;           // the keys of the open objects, where they are not those expected
    Key m_memberKey = ObjectShapes::top; // the key of the member whose value comes next
    SharedArray* const m_emptyArray;
    int m_unusedEmptyReferences = 0;
    Carver m_carver;
    Engine::ThreadLease<ObjectShapes> m_shapes;
};

JSONValue::Object::Object(std::initializer_list<Member> members)
{
    for (const Member& member : members)
        insert(member.first, member.second);
}

JSONValue::Object::Object(const QHash<QString, JSONValue>& members)
{
    for (auto it = members.constBegin(); it != members.constEnd(); ++it)
        insert(it.key(), it.value());
}

JSONValue::Object::Object(const Object& other) : m_keys(Keys::retain(other.m_keys)), m_values(other.m_values) {}

JSONValue::Object::Object(Object&& other) noexcept
    : m_keys(std::exchange(other.m_keys, nullptr)), m_values(std::move(other.m_values))
{
}

JSONValue::Object& JSONValue::Object::operator=(Object other) noexcept
{
    std::swap(m_keys, other.m_keys);
    std::swap(m_values, other.m_values);
    return *this;
}

JSONValue::Object::~Object() { Keys::release(m_keys); }

JSONValue::Object JSONValue::Object::fromUniqueMembers(std::vector<Member> members)
{
    Object object;
    const auto size = std::uint32_t(members.size());
    if (size == 0)
        return object;
    object.m_keys = Keys::make(size);
    object.m_values.reserve(size);
    for (Member& member : members) {
        object.m_keys->append(member.first);
        object.m_values.emplaceBack(std::move(member.second));
    }
    return object;
}

const QString* JSONValue::Object::keyTexts() const { return m_keys ? m_keys->texts() : nullptr; }

qsizetype JSONValue::Object::indexOf(const QString& key) const
{
    if (!m_keys)
        return -1;
    if (m_keys->index) {
        const auto it = m_keys->index->constFind(key);
        return it == m_keys->index->constEnd() ? -1 : qsizetype(*it);
    }
    const QString* texts = m_keys->texts();
    for (std::uint32_t i = 0; i < m_values.size; ++i)
        if (texts[i] == key)
            return qsizetype(i);
    return -1;
}

const JSONValue* JSONValue::Object::findFrom(const QString& key, qsizetype& hint) const
{
    qsizetype at = hint;
    if (at >= size() || keyTexts()[at] != key) {
        at = indexOf(key);
        if (at < 0)
            return nullptr;
    }
    hint = at + 1;
    return m_values.data + at;
}

void JSONValue::Object::ownKeys(std::uint32_t capacity)
{
    if (m_keys && m_keys->references.load(std::memory_order_acquire) == 1 && m_keys->capacity >= capacity)
        return;
    Keys* keys = Keys::make(capacity);
    for (std::uint32_t i = 0; i < m_values.size; ++i)
        keys->append(m_keys->texts()[i]);
    Keys::release(m_keys);
    m_keys = keys;
}

JSONValue JSONValue::Object::value(const QString& key, const JSONValue& fallback) const
{
    const qsizetype i = indexOf(key);
    return i < 0 ? fallback : m_values.data[i];
}

JSONValue::Object::const_iterator JSONValue::Object::constFind(const QString& key) const
{
    const qsizetype i = indexOf(key);
    return i < 0 ? constEnd() : const_iterator(keyTexts() + i, m_values.data + i);
}

JSONValue::Object::iterator JSONValue::Object::find(const QString& key)
{
    const qsizetype i = indexOf(key);
    return i < 0 ? end() : iterator(keyTexts() + i, m_values.data + i);
}

QStringList JSONValue::Object::keys() const
{
    QStringList keys;
    keys.reserve(size());
    for (std::uint32_t i = 0; i < m_values.size; ++i)
        keys.append(m_keys->texts()[i]);
    return keys;
}

JSONValue::Object::iterator JSONValue::Object::insert(const QString& key, JSONValue value)
{
    if (const qsizetype i = indexOf(key); i >= 0) {
        m_values.data[i] = std::move(value);
        return iterator(keyTexts() + i, m_values.data + i);
    }
    if (m_values.size == m_values.capacity)
        m_values.reserve(std::max<std::uint32_t>(4, m_values.size * 2));
    ownKeys(m_values.capacity);
    m_keys->append(key);
    JSONValue& inserted = m_values.emplaceBack(std::move(value));
    return iterator(keyTexts() + m_values.size - 1, &inserted);
}

void JSONValue::Object::insert(const Object& other)
{
    for (auto it = other.constBegin(); it != other.constEnd(); ++it)
        insert(it.key(), it.value());
}

JSONValue& JSONValue::Object::operator[](const QString& key)
{
    if (const qsizetype i = indexOf(key); i >= 0)
        return m_values.data[i];
    return insert(key, JSONValue()).value();
}

qsizetype JSONValue::Object::remove(const QString& key)
{
    const qsizetype i = indexOf(key);
    if (i < 0)
        return 0;
    ownKeys(m_values.size);
    QString* texts = m_keys->texts();
    std::move(texts + i + 1, texts + m_values.size, texts + i);
    m_values.erase(std::uint32_t(i));
    std::destroy_at(texts + m_values.size);
    --m_keys->size;
    m_keys->rebuildIndex();
    return 1;
}

std::optional<bool> JSONValue::ifBool() const
{
    return m_kind == Kind::Bool ? std::optional(get<bool>()) : std::nullopt;
}

std::optional<double> JSONValue::ifNumber() const
{
    return m_kind == Kind::Number ? std::optional(get<double>()) : std::nullopt;
}

const JSONValue::Array* JSONValue::ifArray() const
{
    return m_kind == Kind::Array ? &sharedArray()->container : nullptr;
}

const JSONValue::Object* JSONValue::ifObject() const
{
    return m_kind == Kind::Object ? &sharedObject()->container : nullptr;
}

JSONValue JSONValue::parse(QByteArrayView text, std::size_t readableAfter)
{
    TreeBuilder builder(std::size_t(text.size()));
    try {
        Engine::read(text, {.maxDepth = maxDepth, .underflowIsZero = true, .readableAfter = readableAfter}, builder);
    } catch (const Engine::Failure& failure) {
        throw JSONError(message(failure.kind));
    }
    return builder.take();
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
    case Kind::Bool:
        out += *ifBool() ? "true" : "false";
        break;
    case Kind::Number:
        if (!Engine::writeNumber(out, *ifNumber(), true))
            throw JSONError("Zahl nicht als JSON darstellbar");
        break;
    case Kind::String:
        Engine::writeString(out, ifString()->utf8(), true);
        break;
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
    case Kind::Null:
        out += "null";
        break;
    }
}

bool JSONValue::operator==(const JSONValue& other) const
{
    if (kind() != other.kind())
        return false;
    switch (kind()) {
    case Kind::Bool:
        return *ifBool() == *other.ifBool();
    case Kind::Number:
        return *ifNumber() == *other.ifNumber();
    case Kind::String:
        return canonicallyEqual(*ifString(), *other.ifString());
    case Kind::Array:
        return *ifArray() == *other.ifArray();
    case Kind::Object: {
        const Object& a = *ifObject();
        const Object& b = *other.ifObject();
        if (a.size() != b.size())
            return false;
        if (a.sameKeysAs(b))
            return std::equal(a.m_values.begin(), a.m_values.end(), b.m_values.begin());
        for (auto it = a.constBegin(); it != a.constEnd(); ++it) {
            const JSONValue* match = findCanonicalKey(b, it.key());
            if (!match || !(*match == it.value()))
                return false;
        }
        return true;
    }
    case Kind::Null:
        return true;
    }
    return false;
}

} // namespace DodiZavudiKit

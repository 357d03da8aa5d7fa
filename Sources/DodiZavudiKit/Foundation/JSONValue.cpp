#include "DodiZavudiKit/Foundation/JSONValue.h"

#include "Platform/JSONEngine.h"

#include <atomic>
#include <cmath>
#include <new>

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

bool droppedLast(QBasicAtomicInt& references, int count)
{
    return references.loadAcquire() == count || references.fetchAndSubOrdered(count) == count;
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

// Gives back `count` references to a string's data at once.
void giveBack(QArrayData* data, int count)
{
    if (data && droppedLast(data->ref_, count))
        QTypedArrayData<char16_t>::deallocate(static_cast<QTypedArrayData<char16_t>*>(data));
}

JSONValue* allocateValues(std::uint32_t capacity)
{
    return static_cast<JSONValue*>(::operator new(std::size_t(capacity) * sizeof(JSONValue)));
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

struct JSONValue::SharedArray {
    std::atomic<int> references{1};
    Array array;
};

// Where the objects of one parse are carved from: one allocation for a few dozen, freed with the last
// of them (so an object kept from a large answer keeps its block of 16 KiB).
struct alignas(16) ObjectBlock {
    static constexpr std::size_t bytes = 16 * 1024;

    std::atomic<int> references;

    static void release(ObjectBlock* block, int references)
    {
        if (droppedLast(block->references, references))
            ::operator delete(block);
    }
};

struct JSONValue::SharedObject {
    std::atomic<int> references{1};
    ObjectBlock* block = nullptr; // or an allocation of its own
    Object object;

    static std::size_t bytesFor(std::uint32_t values)
    {
        return sizeof(SharedObject) + std::size_t(values) * sizeof(JSONValue);
    }

    // A shared object at `place`, whose object holds the values right behind it.
    static SharedObject* at(void* place)
    {
        static_assert(sizeof(SharedObject) % alignof(JSONValue) == 0);
        auto* shared = new (place) SharedObject;
        shared->object.m_values = reinterpret_cast<JSONValue*>(shared + 1);
        return shared;
    }

    static void destroy(SharedObject* shared)
    {
        ObjectBlock* block = shared->block;
        shared->~SharedObject();
        if (block)
            ObjectBlock::release(block, 1);
        else
            ::operator delete(shared);
    }
};

JSONValue::JSONValue(Array value) : m_kind(Kind::Array), m_array(new SharedArray{{1}, std::move(value)}) {}

JSONValue::JSONValue(Object value)
    : m_kind(Kind::Object), m_object(new (::operator new(sizeof(SharedObject))) SharedObject)
{
    m_object->object = std::move(value);
}

JSONValue::JSONValue(const JSONValue& other) : m_kind(other.m_kind)
{
    switch (m_kind) {
    case Kind::Bool:
        m_bool = other.m_bool;
        break;
    case Kind::Number:
        m_number = other.m_number;
        break;
    case Kind::String:
        new (&m_string) QString(other.m_string);
        break;
    case Kind::Array:
        m_array = other.m_array;
        m_array->references.fetch_add(1, std::memory_order_relaxed);
        break;
    case Kind::Object:
        m_object = other.m_object;
        m_object->references.fetch_add(1, std::memory_order_relaxed);
        break;
    case Kind::Null:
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
        if (droppedLast(m_array->references, 1))
            delete m_array;
    } else if (droppedLast(m_object->references, 1)) {
        SharedObject::destroy(m_object);
    }
}

// Builds the tree of one parse as it is read: each array and object is made where its value goes,
// with room for as many items as the reader says follow, and filled in place. Strings are packed
// into shared blocks and each key is made once. The objects with the same keys in the same order
// share one array of them; as the rows of an answer's tables repeat the keys of the row before, an
// object's keys are first compared with those of the last object at its depth.
struct JSONValue::TreeBuilder final : Engine::Events {
    using Key = Engine::KeyTable::Id;

    explicit TreeBuilder(std::size_t textBytes) : m_objects(textBytes), m_texts(textBytes) { m_keyIds.reserve(16); }
    TreeBuilder(const TreeBuilder&) = delete;
    TreeBuilder& operator=(const TreeBuilder&) = delete;
    ~TreeBuilder()
    {
        for (const std::unique_ptr<Shape>& shape : m_shapes)
            Object::Keys::release(shape->keys, 1 + shape->unusedReferences);
        if (m_unusedEmptyReferences)
            emptyArray()->references.fetch_sub(m_unusedEmptyReferences, std::memory_order_relaxed);
    }

    JSONValue take() { return std::move(m_root); }

    void null() override { emplace(); }
    void boolean(bool value) override { emplace(value); }
    void number(double value) override { emplace(value); }
    void string(std::string_view utf8) override { emplace(m_texts.make(utf8)); }

    void key(std::string_view utf8) override
    {
        Open& open = m_open[m_depth - 1];
        if (open.nextKey != open.endKey && Engine::KeyTable::sameBytes(*open.nextKey, utf8))
            ++open.nextKey;
        else
            unexpectedKey(open, utf8);
    }

    void beginArray(std::size_t sizeHint) override
    {
        // The shared empty array until the first item arrives.
        SharedArray* empty = emptyArray();
        takeAhead(empty->references, m_unusedEmptyReferences);
        JSONValue& value = emplace();
        value.m_kind = Kind::Array;
        value.m_array = empty;
        enter({&value, sizeHint});
    }

    void endArray() override { --m_depth; }

    void beginObject(std::size_t sizeHint) override
    {
        JSONValue& value = emplace(holding(m_objects.make(std::uint32_t(sizeHint))));
        enter({&value, sizeHint, m_keyIds.size()});
        if (Shape* expected = m_lastShapes[m_depth - 1])
            m_open[m_depth - 1].expect(expected);
    }

    void endObject() override
    {
        const Open open = m_open[--m_depth];
        Object& object = open.value->m_object->object;
        Shape* shape = open.expected;
        if (!shape || open.nextKey != open.endKey) {
            if (shape)
                m_keyIds.insert(m_keyIds.end(), shape->ids.begin(), shape->ids.begin() + open.matched());
            Key* ids = m_keyIds.data() + open.firstKey;
            if (!m_keyTable.allDistinct(std::span<const Key>(ids, object.m_size)))
                keepLastMembers(object, ids);
            shape = shapeFor(std::span<const Key>(ids, object.m_size));
            m_keyIds.resize(open.firstKey);
        }
        takeAhead(shape->keys->references, shape->unusedReferences);
        object.m_keys = shape->keys;
        m_lastShapes[m_depth] = shape;
    }

    void restart() override
    {
        m_depth = 0;
        m_keyIds.clear();
        m_root = JSONValue();
    }

private:
    // Carves the objects of the parse from shared blocks; a large one gets an allocation of its own.
    class ObjectCarver {
    public:
        // A short text's objects take a few bytes for each of its bytes at most: its first block is small.
        explicit ObjectCarver(std::size_t textBytes)
            : m_nextBlockBytes(std::clamp<std::size_t>(textBytes * 8, 512, ObjectBlock::bytes))
        {
        }
        ObjectCarver(const ObjectCarver&) = delete;
        ObjectCarver& operator=(const ObjectCarver&) = delete;
        ~ObjectCarver() { finishBlock(); }

        SharedObject* make(std::uint32_t values)
        {
            const std::size_t bytes = SharedObject::bytesFor(values);
            if (bytes > ObjectBlock::bytes / 4)
                return SharedObject::at(::operator new(bytes));
            if (std::size_t(m_end - m_free) < bytes)
                startBlock(std::max(bytes + sizeof(ObjectBlock), std::exchange(m_nextBlockBytes, ObjectBlock::bytes)));
            SharedObject* shared = SharedObject::at(m_free);
            shared->block = m_block;
            m_free += bytes;
            --m_unusedReferences;
            return shared;
        }

    private:
        void startBlock(std::size_t blockBytes)
        {
            finishBlock();
            // No block holds more objects than bare shared objects fit: that many references at once,
            // and the unused ones given back when the block is full.
            m_unusedReferences = int((blockBytes - sizeof(ObjectBlock)) / sizeof(SharedObject));
            m_block = new (::operator new(blockBytes)) ObjectBlock{m_unusedReferences};
            m_free = reinterpret_cast<char*>(m_block + 1);
            m_end = reinterpret_cast<char*>(m_block) + blockBytes;
        }

        void finishBlock()
        {
            if (m_block)
                ObjectBlock::release(m_block, m_unusedReferences);
            m_block = nullptr;
        }

        std::size_t m_nextBlockBytes;
        ObjectBlock* m_block = nullptr;
        char* m_free = nullptr;
        char* m_end = nullptr;
        int m_unusedReferences = 0;
    };

    // A sequence of keys and the shared keys made for it.
    struct Shape {
        std::vector<Key> ids;
        std::vector<std::string> bytes; // each key's UTF-8, at hand for the comparison
        Object::Keys* keys = nullptr;
        int unusedReferences = 0; // to the keys, taken ahead for the objects of this shape
    };

    static SharedArray* emptyArray()
    {
        static const JSONValue empty = JSONValue(Array());
        return empty.m_array;
    }

    // An array or object still being filled.
    struct Open {
        JSONValue* value;
        std::size_t capacity;     // items expected, or the room an object's allocation has
        std::size_t firstKey = 0; // where an object's keys begin in m_keyIds
        // While an object's keys so far are those of this shape, they are not in m_keyIds.
        Shape* expected = nullptr;
        const std::string* nextKey = nullptr; // the shape's key that would come next
        const std::string* endKey = nullptr;

        void expect(Shape* shape)
        {
            expected = shape;
            nextKey = shape->bytes.data();
            endKey = nextKey + shape->bytes.size();
        }
        std::ptrdiff_t matched() const { return nextKey - expected->bytes.data(); }
    };

    static JSONValue holding(SharedObject* shared)
    {
        JSONValue value;
        value.m_kind = Kind::Object;
        value.m_object = shared;
        return value;
    }

    Q_NEVER_INLINE void unexpectedKey(Open& open, std::string_view utf8)
    {
        if (open.expected) {
            const std::vector<Key>& expected = open.expected->ids;
            m_keyIds.insert(m_keyIds.end(), expected.begin(), expected.begin() + open.matched());
            open.expected = nullptr;
            open.nextKey = open.endKey = nullptr;
        }
        m_keyIds.push_back(m_keyTable.intern(utf8));
    }

    void enter(const Open& open)
    {
        if (m_depth == m_open.size()) {
            m_open.resize(m_depth * 2 + 8);
            m_lastShapes.resize(m_open.size());
        }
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
        if (open.value->m_kind == Kind::Array) {
            if (open.value->m_array->array.isEmpty()) {
                *open.value = JSONValue(Array());
                open.value->m_array->array.reserve(qsizetype(open.capacity));
            }
            return open.value->m_array->array.emplaceBack(std::forward<Args>(args)...);
        }
        if (open.value->m_object->object.m_size == open.capacity)
            grow(open);
        Object& object = open.value->m_object->object;
        return *new (object.m_values + object.m_size++) JSONValue(std::forward<Args>(args)...);
    }

    // More members than the reader announced (it did not know how many): a larger allocation.
    Q_NEVER_INLINE void grow(Open& open)
    {
        const auto capacity = std::uint32_t(std::max<std::size_t>(4, open.capacity * 2));
        SharedObject* larger = m_objects.make(capacity);
        Object& from = open.value->m_object->object;
        std::uninitialized_move_n(from.m_values, from.m_size, larger->object.m_values);
        larger->object.m_size = std::exchange(from.m_size, 0);
        *open.value = holding(larger);
        open.capacity = capacity;
    }

    // Duplicate keys: each key's last value stays, in the order of those last occurrences.
    void keepLastMembers(Object& object, Key* ids)
    {
        const std::vector<std::size_t> kept = m_keyTable.lastOccurrences(std::span<const Key>(ids, object.m_size));
        for (std::size_t to = 0; to < kept.size(); ++to) {
            object.m_values[to] = std::move(object.m_values[kept[to]]);
            ids[to] = ids[kept[to]];
        }
        std::destroy(object.m_values + kept.size(), object.m_values + object.m_size);
        object.m_size = std::uint32_t(kept.size());
    }

    // The shape of these keys, found through a small cache by the sequence's hash. Shapes stay until
    // the parse ends, as open objects may still be comparing their keys with them.
    Shape* shapeFor(std::span<const Key> ids)
    {
        std::uint64_t hash = ids.size();
        for (const Key id : ids)
            hash = (hash ^ id) * 0x9E3779B97F4A7C15ULL;
        Shape*& cached = m_shapeCache[(hash >> 58) % std::size(m_shapeCache)];
        if (cached && std::equal(ids.begin(), ids.end(), cached->ids.begin(), cached->ids.end()))
            return cached;
        auto shape = std::make_unique<Shape>();
        shape->ids.assign(ids.begin(), ids.end());
        shape->keys = Object::Keys::make(std::uint32_t(ids.size()));
        shape->bytes.reserve(ids.size());
        for (const Key id : ids) {
            shape->bytes.push_back(m_keyTable.bytes(id));
            shape->keys->append(m_keyTable.text(id));
        }
        cached = shape.get();
        m_shapes.push_back(std::move(shape));
        return cached;
    }

    JSONValue m_root;
    // The open arrays and objects, outermost first, and the shape of the last object closed at each
    // depth; kept in place as the depth changes.
    std::vector<Open> m_open;
    std::vector<Shape*> m_lastShapes;
    std::size_t m_depth = 0;
    std::vector<Key> m_keyIds; // the keys of the open objects, where they are not those expected
    std::vector<std::unique_ptr<Shape>> m_shapes;
    int m_unusedEmptyReferences = 0;
    Shape* m_shapeCache[64] = {};
    ObjectCarver m_objects;
    Engine::TextMaker m_texts;
    Engine::KeyTable m_keyTable;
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

JSONValue::Object::Object(const Object& other)
    : m_keys(Keys::retain(other.m_keys)), m_values(other.m_size ? allocateValues(other.m_size) : nullptr),
      m_size(other.m_size), m_capacity(other.m_size)
{
    std::uninitialized_copy_n(other.m_values, m_size, m_values);
}

JSONValue::Object::Object(Object&& other) noexcept
    : m_keys(std::exchange(other.m_keys, nullptr)), m_values(std::exchange(other.m_values, nullptr)),
      m_size(std::exchange(other.m_size, 0)), m_capacity(std::exchange(other.m_capacity, 0))
{
    // Values inside a shared object's allocation never move: that object is only ever reached as const.
    Q_ASSERT(m_capacity || !m_size);
}

JSONValue::Object& JSONValue::Object::operator=(const Object& other)
{
    if (this != &other)
        *this = Object(other);
    return *this;
}

JSONValue::Object& JSONValue::Object::operator=(Object&& other) noexcept
{
    if (this != &other) {
        this->~Object();
        new (this) Object(std::move(other));
    }
    return *this;
}

JSONValue::Object::~Object()
{
    // The strings of a parsed object mostly share one block: the references they hold on it go back
    // in one step.
    QArrayData* block = nullptr;
    int held = 0;
    for (JSONValue* value = m_values; value != m_values + m_size; ++value) {
        if (value->m_kind != Kind::String) {
            value->~JSONValue();
            continue;
        }
        QArrayData* data = value->m_string.data_ptr().d_ptr();
        if (data != block) {
            giveBack(block, held);
            block = data;
            held = 0;
        }
        ++held; // instead of the string's destructor
    }
    giveBack(block, held);
    if (m_capacity)
        ::operator delete(m_values);
    Keys::release(m_keys);
}

JSONValue::Object JSONValue::Object::fromUniqueMembers(std::vector<Member> members)
{
    Object object;
    const auto size = std::uint32_t(members.size());
    if (size == 0)
        return object;
    object.m_keys = Keys::make(size);
    object.m_values = allocateValues(size);
    object.m_capacity = size;
    for (Member& member : members) {
        object.m_keys->append(member.first);
        new (object.m_values + object.m_size++) JSONValue(std::move(member.second));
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
    for (std::uint32_t i = 0; i < m_size; ++i)
        if (texts[i] == key)
            return qsizetype(i);
    return -1;
}

const JSONValue* JSONValue::Object::findFrom(const QString& key, qsizetype& hint) const
{
    qsizetype at = hint;
    if (at >= qsizetype(m_size) || keyTexts()[at] != key) {
        at = indexOf(key);
        if (at < 0)
            return nullptr;
    }
    hint = at + 1;
    return m_values + at;
}

void JSONValue::Object::ownKeys(std::uint32_t capacity)
{
    if (m_keys && m_keys->references.load(std::memory_order_acquire) == 1 && m_keys->capacity >= capacity)
        return;
    Keys* keys = Keys::make(capacity);
    for (std::uint32_t i = 0; i < m_size; ++i)
        keys->append(m_keys->texts()[i]);
    Keys::release(m_keys);
    m_keys = keys;
}

void JSONValue::Object::prepareToGrow()
{
    if (m_size == m_capacity) {
        const std::uint32_t capacity = std::max<std::uint32_t>(4, m_size * 2);
        JSONValue* values = allocateValues(capacity);
        std::uninitialized_move_n(m_values, m_size, values);
        std::destroy_n(m_values, m_size);
        if (m_capacity)
            ::operator delete(m_values);
        m_values = values;
        m_capacity = capacity;
    }
    ownKeys(m_capacity);
}

JSONValue JSONValue::Object::value(const QString& key, const JSONValue& fallback) const
{
    const qsizetype i = indexOf(key);
    return i < 0 ? fallback : m_values[i];
}

JSONValue::Object::const_iterator JSONValue::Object::constFind(const QString& key) const
{
    const qsizetype i = indexOf(key);
    return i < 0 ? constEnd() : const_iterator(keyTexts() + i, m_values + i);
}

JSONValue::Object::iterator JSONValue::Object::find(const QString& key)
{
    const qsizetype i = indexOf(key);
    return i < 0 ? end() : iterator(keyTexts() + i, m_values + i);
}

QStringList JSONValue::Object::keys() const
{
    QStringList keys;
    keys.reserve(size());
    for (std::uint32_t i = 0; i < m_size; ++i)
        keys.append(m_keys->texts()[i]);
    return keys;
}

JSONValue::Object::iterator JSONValue::Object::insert(const QString& key, JSONValue value)
{
    if (const qsizetype i = indexOf(key); i >= 0) {
        m_values[i] = std::move(value);
        return iterator(keyTexts() + i, m_values + i);
    }
    prepareToGrow();
    new (m_values + m_size) JSONValue(std::move(value));
    m_keys->append(key);
    ++m_size;
    return iterator(keyTexts() + m_size - 1, m_values + m_size - 1);
}

void JSONValue::Object::insert(const Object& other)
{
    for (auto it = other.constBegin(); it != other.constEnd(); ++it)
        insert(it.key(), it.value());
}

JSONValue& JSONValue::Object::operator[](const QString& key)
{
    if (const qsizetype i = indexOf(key); i >= 0)
        return m_values[i];
    return insert(key, JSONValue()).value();
}

qsizetype JSONValue::Object::remove(const QString& key)
{
    const qsizetype i = indexOf(key);
    if (i < 0)
        return 0;
    ownKeys(m_size);
    QString* texts = m_keys->texts();
    std::move(m_values + i + 1, m_values + m_size, m_values + i);
    std::move(texts + i + 1, texts + m_size, texts + i);
    --m_size;
    std::destroy_at(m_values + m_size);
    std::destroy_at(texts + m_size);
    --m_keys->size;
    m_keys->rebuildIndex();
    return 1;
}

std::optional<bool> JSONValue::ifBool() const { return m_kind == Kind::Bool ? std::optional(m_bool) : std::nullopt; }

std::optional<double> JSONValue::ifNumber() const
{
    return m_kind == Kind::Number ? std::optional(m_number) : std::nullopt;
}

const QString* JSONValue::ifString() const { return m_kind == Kind::String ? &m_string : nullptr; }
const JSONValue::Array* JSONValue::ifArray() const { return m_kind == Kind::Array ? &m_array->array : nullptr; }
const JSONValue::Object* JSONValue::ifObject() const { return m_kind == Kind::Object ? &m_object->object : nullptr; }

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
        Engine::writeString(out, *ifString(), true);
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
            return std::equal(a.m_values, a.m_values + a.m_size, b.m_values);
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

/*
 * Parses JSON text into immutable JSONValue trees, writes such trees back as text, and compares
 * them. JSON::parse gives the platform engine's reader a fresh JSONTreeBuilder and turns the
 * engine's failures into JSONParseError. JSON::write runs a Writer that recurses through the tree
 * into one buffer, which is handed out only if every number could be written. Both directions rely
 * on object members being in key order: the builder establishes it, and the writer just follows
 * it.
 */
#include "BramwickLinkCore/JSON/JSONValue.h"

#include "Platform/JSONEngine.h"

#include <numeric>

namespace BramwickLinkCore {

namespace {

namespace Engine = Platform::JSONEngine;

// There is no default case, so a compiler can warn when SyntaxError gains a kind; the last return
// covers a value outside the enumeration.
const char* message(Engine::SyntaxError kind)
{
    using enum Engine::SyntaxError;
    switch (kind) {
    case noValue:
    case missingIntegerDigits:
        return "Kein JSON-Wert";
    case trailingCharacters:
        return "Zeichen nach dem JSON-Wert";
    case tooDeep:
        return "JSON zu tief verschachtelt";
    case unterminatedArray:
        return "Unvollständiges Array";
    case unterminatedObject:
        return "Unvollständiges Objekt";
    case expectedArraySeparator:
    case expectedObjectSeparator:
        return "Komma oder Klammer erwartet";
    case expectedKey:
        return "Schlüssel erwartet";
    case expectedColon:
        return "Doppelpunkt erwartet";
    case badUnicodeEscape:
        return "Ungültige Unicode-Folge";
    case loneSurrogate:
        return "Einzelnes Ersatzzeichen";
    case unterminatedString:
        return "Unvollständiger Text";
    case controlCharacter:
        return "Steuerzeichen im Text";
    case invalidUtf8:
        return "Ungültiges UTF-8";
    case badEscape:
        return "Ungültige Escape-Folge";
    case missingFractionDigits:
        return "Ziffern nach dem Punkt erwartet";
    case missingExponentDigits:
        return "Ziffern im Exponenten erwartet";
    case numberOverflow:
    case numberUnderflow:
        return "Zahl ausserhalb des Bereichs";
    }
    return "Kein JSON-Wert";
}

class Writer {
public:
    explicit Writer(JSONWriteOptions options) : m_options(options) {}

    // Appends one value; `indent` is its nesting level, at two spaces each. The accessors are
    // dereferenced unchecked because kind() is the variant's index, which requires Kind and the
    // variant's alternatives to keep the same order.
    bool write(const JSONValue& value, int indent)
    {
        switch (value.kind()) {
        case JSONValue::Kind::Null:
            m_out += "null";
            return true;
        case JSONValue::Kind::Bool:
            m_out += *value.boolValue() ? "true" : "false";
            return true;
        case JSONValue::Kind::Number:
            return writeNumber(*value.number());
        case JSONValue::Kind::String:
            writeString(*value.string());
            return true;
        case JSONValue::Kind::Array:
            return writeArray(*value.array(), indent);
        case JSONValue::Kind::Object:
            return writeObject(*value.object(), indent);
        }
        return false;
    }

    // Moves the buffer out, so call it once, after write has returned true.
    QByteArray take() { return std::move(m_out); }

private:
    bool pretty() const { return m_options.layout == JSONLayout::Pretty; }

    void newline(int indent)
    {
        m_out += '\n';
        m_out += QByteArray(indent * 2, ' ');
    }

    bool writeNumber(double value) { return Engine::writeNumber(m_out, value, false); }

    void writeString(const QString& text) { Engine::writeString(m_out, text, m_options.escapeSlashes); }

    template <typename Items, typename WriteItem>
    bool writeContainer(char open, char close, const Items& items, int indent, WriteItem writeItem)
    {
        m_out += open;
        // An empty container still gets both line breaks when pretty: at level 1 an empty array is
        // "[", an empty line, then two spaces and "]". The 0 keeps that middle line free of
        // trailing spaces.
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
            // A failing item ends the whole write and leaves half a text in m_out, which
            // JSON::write discards along with the writer.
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

// Builds the tree of one parse: strings packed into shared blocks, each key made once, and the
// key order of each shape of object worked out once.
struct JSONTreeBuilder {
    using Value = JSONValue;
    using Key = Engine::KeyTable::Id;

    static JSONValue null() { return JSONValue(); }
    static JSONValue boolean(bool value) { return JSONValue(value); }
    static JSONValue number(double value) { return JSONValue(value); }
    JSONValue string(std::string_view utf8) { return JSONValue(m_texts.make(utf8)); }
    Key key(std::string_view utf8) { return m_keys.intern(utf8); }

    static JSONValue array(std::span<JSONValue> items)
    {
        // Empty parsed arrays all share this one instance, so "[]" allocates nothing after the
        // first. Sharing works because the array is const.
        static const auto empty = std::make_shared<const JSONValue::Array>();
        JSONValue value;
        if (items.empty())
            value.m_value = empty;
        else
            value.m_value = std::make_shared<const JSONValue::Array>(std::make_move_iterator(items.begin()),
                                                                     std::make_move_iterator(items.end()));
        return value;
    }

    // Takes keys and values as parallel spans, where values[i] belongs to ids[i], and moves the
    // values out of the caller's storage.
    JSONValue object(std::span<Key> ids, std::span<JSONValue> values)
    {
        // fromSortedMembers does not check for repeated keys, so they must go first.
        // {"a":1,"b":2,"a":3} keeps positions 1 and 2, giving b=2 and a=3, and the second call
        // then finds the ids distinct.
        if (!m_keys.allDistinct(ids)) {
            std::vector<Key> keptIds;
            std::vector<JSONValue> keptValues;
            for (const std::size_t i : m_keys.lastOccurrences(ids)) {
                keptIds.push_back(ids[i]);
                keptValues.push_back(std::move(values[i]));
            }
            return object(keptIds, keptValues);
        }
        // This refers into a cache slot that a later keyOrder call may overwrite, so it has to be
        // used up before the next object is built.
        const std::vector<std::uint32_t>& order = keyOrder(ids);
        std::vector<JSONValue::Object::value_type> members;
        members.reserve(ids.size());
        // For the keys "b", "a", "c" the order is 1, 0, 2, so the members come out as a, b, c.
        for (const std::uint32_t i : order)
            members.emplace_back(m_keys.text(ids[i]), std::move(values[i]));
        JSONValue value;
        value.m_value =
            std::make_shared<const JSONValue::Object>(JSONValue::Object::fromSortedMembers(std::move(members)));
        return value;
    }

private:
    // The full id sequence is kept beside its order so that two shapes landing in one slot are
    // told apart. Ids come from this builder's m_keys, so an entry means nothing to another
    // builder.
    struct CachedOrder {
        std::vector<Key> ids;
        std::vector<std::uint32_t> order;
    };

    // The positions of these keys in key order; a small cache by the sequence's hash, as the objects
    // of a line come in a few shapes.
    const std::vector<std::uint32_t>& keyOrder(std::span<const Key> ids)
    {
        std::uint64_t hash = ids.size();
        for (const Key id : ids)
            hash = (hash ^ id) * 0x9E3779B97F4A7C15ULL;
        // The top six bits give 0 to 63, one per slot; the remainder keeps the index in range
        // should the array become smaller.
        CachedOrder& cached = m_orders[(hash >> 58) % std::size(m_orders)];
        // An unused slot has no ids and so equals an empty object's sequence; the second test
        // sends that case on to the code below, which yields an empty order.
        if (std::equal(ids.begin(), ids.end(), cached.ids.begin(), cached.ids.end()) && !cached.order.empty())
            return cached.order;
        // Each slot holds one shape, so a new one replaces the old.
        cached.ids.assign(ids.begin(), ids.end());
        cached.order.resize(ids.size());
        std::iota(cached.order.begin(), cached.order.end(), 0);
        // This must be the same QString order that SortedMembers searches by, or find would miss
        // members that are there.
        std::sort(cached.order.begin(), cached.order.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return m_keys.text(ids[a]) < m_keys.text(ids[b]); });
        return cached.order;
    }

    Engine::TextMaker m_texts;
    Engine::KeyTable m_keys;
    CachedOrder m_orders[64];
};

// The container moves into a const shared block, so it cannot be edited through a JSONValue; a
// change means building a new value.
JSONValue::JSONValue(Array value) : m_value(std::make_shared<const Array>(std::move(value))) {}
JSONValue::JSONValue(Object value) : m_value(std::make_shared<const Object>(std::move(value))) {}

// Arrays and objects compare by content at every depth, with no shortcut for a shared block, so an
// array holding NaN is unequal even to its own copy.
bool JSONValue::operator==(const JSONValue& other) const
{
    if (kind() != other.kind())
        return false;
    switch (kind()) {
    case Kind::Bool:
        return *boolValue() == *other.boolValue();
    case Kind::Number:
        return *number() == *other.number();
    case Kind::String:
        return *string() == *other.string();
    case Kind::Array:
        return *array() == *other.array();
    case Kind::Object:
        return *object() == *other.object();
    case Kind::Null:
        return true;
    }
    return false;
}

JSONValue JSON::parse(const QByteArray& text, JSONReadOptions options)
{
    JSONTreeBuilder builder;
    try {
        // With underflowIsZero off, a number too small for a double is an error and does not
        // quietly become 0.
        return Engine::read(text, {.maxDepth = options.maxDepth, .underflowIsZero = false}, builder);
    } catch (const Engine::Failure& failure) {
        throw JSONParseError(message(failure.kind));
    }
}

std::optional<QByteArray> JSON::write(const JSONValue& value, JSONWriteOptions options)
{
    Writer writer(options);
    if (!writer.write(value, 0))
        return std::nullopt;
    return writer.take();
}

} // namespace BramwickLinkCore

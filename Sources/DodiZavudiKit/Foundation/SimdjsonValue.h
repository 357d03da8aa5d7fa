#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"
#include "Platform/JSONEngine.h"

#include <QByteArrayView>
#include <QString>

#include <simdjson.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

namespace DodiZavudiKit {

class SimdjsonDocument;

// A value of a simdjson document, read by the same decoders as the tree and by the tree's rules: a
// repeated key's last value wins, numbers are doubles. Valid while its document lives.
class SimdjsonValue {
public:
    class Array;
    class Object;

    // Absent: reads as null.
    SimdjsonValue() = default;
    SimdjsonValue(simdjson::dom::element element, SimdjsonDocument* document) : m_element(element), m_document(document) {}

    bool isNull() const { return !m_document || m_element.is_null(); }
    std::optional<bool> ifBool() const;
    std::optional<double> ifNumber() const;
    std::optional<QString> ifString() const;
    std::optional<Array> ifArray() const;
    std::optional<Object> ifObject() const;

private:
    simdjson::dom::element m_element;
    SimdjsonDocument* m_document = nullptr;
};

class SimdjsonValue::Array {
public:
    class const_iterator {
    public:
        const_iterator(simdjson::dom::array::iterator at, SimdjsonDocument* document) : m_at(at), m_document(document) {}
        SimdjsonValue operator*() const { return SimdjsonValue(*m_at, m_document); }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_at == other.m_at; }

    private:
        simdjson::dom::array::iterator m_at;
        SimdjsonDocument* m_document;
    };

    Array(simdjson::dom::array array, SimdjsonDocument* document) : m_array(array), m_document(document) {}

    std::size_t size() const { return m_array.size(); }
    const_iterator begin() const { return {m_array.begin(), m_document}; }
    const_iterator end() const { return {m_array.end(), m_document}; }

private:
    simdjson::dom::array m_array;
    SimdjsonDocument* m_document;
};

class SimdjsonValue::Object {
public:
    class const_iterator {
    public:
        const_iterator(simdjson::dom::object::iterator at, SimdjsonDocument* document) : m_at(at), m_document(document) {}
        QString key() const;
        SimdjsonValue value() const { return SimdjsonValue(m_at.value(), m_document); }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_at == other.m_at; }

    private:
        friend class Object;
        simdjson::dom::object::iterator m_at;
        SimdjsonDocument* m_document;
    };

    Object(simdjson::dom::object object, SimdjsonDocument* document) : m_object(object), m_document(document) {}

    // The key's last member, as the tree keeps it.
    const_iterator constFind(const QString& key) const;
    const_iterator constEnd() const { return end(); }
    const_iterator begin() const { return {m_object.begin(), m_document}; }
    const_iterator end() const { return {m_object.end(), m_document}; }

private:
    simdjson::dom::object m_object;
    SimdjsonDocument* m_document;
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

private:
    static constexpr std::size_t longestShared = 24;
    static constexpr int sharedSlotBits = 10;
    static constexpr std::uint8_t emptySlot = 0xFF;
    struct SharedText {
        std::uint8_t size = emptySlot;
        char bytes[longestShared];
        QString text;
    };

    // What a parse needs besides the text, kept per thread between documents: a fresh parser maps
    // some 20 MB anew for an all-time answer. The slots are emptied for each document: a text kept
    // from an earlier one would keep that answer's blocks alive.
    struct Workspace {
        simdjson::dom::parser parser;
        std::unique_ptr<char[]> padded;
        std::size_t paddedCapacity = 0;
        std::unique_ptr<SharedText[]> shared = std::make_unique<SharedText[]>(std::size_t(1) << sharedSlotBits);
    };

    QString made(std::string_view bytes) { return m_texts.make(bytes); }

    // Lent to one document at a time; a document made while another lives gets its own.
    static thread_local std::unique_ptr<Workspace> s_spareWorkspace;

    std::unique_ptr<Workspace> m_workspace;
    Platform::JSONEngine::TextMaker m_texts;
};

// The tree's form of the value, for decoders written for the tree alone.
JSONValue asTree(const SimdjsonValue& value);

// In a model's source file: its decoder, compiled for the tree and for a simdjson document.
#define DZ_DECODE_FROM_BOTH_SOURCES(Type)                                                               \
    template Type Type::decode(const JSONValue&);                                                       \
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

inline std::optional<bool> SimdjsonValue::ifBool() const
{
    bool flag;
    if (!m_document || m_element.get_bool().get(flag))
        return std::nullopt;
    return flag;
}

inline std::optional<double> SimdjsonValue::ifNumber() const
{
    double number;
    if (!m_document || m_element.get_double().get(number))
        return std::nullopt;
    return number;
}

inline std::optional<QString> SimdjsonValue::ifString() const
{
    std::string_view bytes;
    if (!m_document || m_element.get_string().get(bytes))
        return std::nullopt;
    return m_document->text(bytes);
}

inline std::optional<SimdjsonValue::Array> SimdjsonValue::ifArray() const
{
    simdjson::dom::array array;
    if (!m_document || m_element.get_array().get(array))
        return std::nullopt;
    return Array(array, m_document);
}

inline std::optional<SimdjsonValue::Object> SimdjsonValue::ifObject() const
{
    simdjson::dom::object object;
    if (!m_document || m_element.get_object().get(object))
        return std::nullopt;
    return Object(object, m_document);
}

inline QString SimdjsonValue::Object::const_iterator::key() const { return m_document->text(m_at.key()); }

namespace SimdjsonDetail {

// Keys of the models are ASCII; any other key is compared as text.
inline bool isAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

inline bool sameAscii(std::string_view bytes, const QString& asciiKey)
{
    if (bytes.size() != std::size_t(asciiKey.size()))
        return false;
    const char16_t* key = reinterpret_cast<const char16_t*>(asciiKey.constData());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (char16_t(static_cast<unsigned char>(bytes[i])) != key[i])
            return false;
    return true;
}

} // namespace SimdjsonDetail

inline SimdjsonValue::Object::const_iterator SimdjsonValue::Object::constFind(const QString& key) const
{
    const bool ascii = SimdjsonDetail::isAscii(key);
    const simdjson::dom::object::iterator end = m_object.end();
    simdjson::dom::object::iterator found = end;
    for (simdjson::dom::object::iterator at = m_object.begin(); at != end; ++at)
        if (ascii ? SimdjsonDetail::sameAscii(at.key(), key) : m_document->text(at.key()) == key)
            found = at;
    return {found, m_document};
}

inline QString SimdjsonDocument::text(std::string_view bytes)
{
    if (bytes.size() > longestShared)
        return made(bytes);
    std::uint64_t head = 0, tail = 0;
    std::memcpy(&head, bytes.data(), std::min<std::size_t>(8, bytes.size()));
    if (bytes.size() > 8)
        std::memcpy(&tail, bytes.data() + bytes.size() - 8, 8);
    const std::uint64_t mix = (head ^ (tail * 0x9E3779B97F4A7C15ULL) ^ bytes.size()) * 0xFF51AFD7ED558CCDULL;
    SharedText& slot = m_workspace->shared[mix >> (64 - sharedSlotBits)];
    if (slot.size == bytes.size() && std::memcmp(slot.bytes, bytes.data(), bytes.size()) == 0)
        return slot.text;
    if (slot.size != emptySlot)
        return made(bytes); // the first text of the slot stays: a row's unique texts would evict the repeated ones
    slot.text = made(bytes);
    slot.size = std::uint8_t(bytes.size());
    std::memcpy(slot.bytes, bytes.data(), bytes.size());
    return slot.text;
}

} // namespace DodiZavudiKit

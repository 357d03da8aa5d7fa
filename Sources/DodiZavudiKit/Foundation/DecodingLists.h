#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

namespace DodiZavudiKit {

// A model's own decoder throws this for a kind (or id) it does not know, before it reads anything
// else; lists read with skipping leave such elements out. Wrapped by ObjectReader one level up, it
// becomes an ordinary failure, so only the element's own kind can be skipped.
class UnknownKind : public DecodingError {
public:
    UnknownKind() : DecodingError(QStringLiteral("unknown kind")) {}
};

// The element, or none when its decoder threw `Skip`; every other failure passes through.
template <typename T, typename Skip = UnknownKind> std::optional<T> decodeOrSkip(const JSONValue& value)
{
    try {
        return decodeValue<T>(value);
    } catch (const Skip&) {
        return std::nullopt;
    }
}

// A list whose elements of an unknown kind are left out; the others keep their order.
template <typename T, typename Skip = UnknownKind> struct SkippingList {
    QList<T> items;

    static SkippingList decode(const JSONValue& value)
    {
        SkippingList list;
        for (const JSONValue& element : decodeArray(value))
            if (std::optional<T> item = decodeOrSkip<T, Skip>(element))
                list.items.append(std::move(*item));
        return list;
    }
};

// A text enumeration read leniently: absent, null or a text that names no case give none; a value
// that is not a text still refuses the answer.
template <RawTextEnum E> std::optional<E> lenientCase(const ObjectReader& reader, const QString& key)
{
    const std::optional<QString> text = reader.optional<QString>(key);
    return text ? fromRaw<E>(*text) : std::nullopt;
}

} // namespace DodiZavudiKit

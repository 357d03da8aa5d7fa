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
template <typename T, typename Skip = UnknownKind, JSONSource V = JSONValue>
std::optional<T> decodeOrSkip(const V& value)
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

    template <JSONSource V> static SkippingList decode(const V& value)
    {
        return {DecodingDetail::listBuiltInPlace<T>(decodeArray(value), [](const auto& element, T* at) {
            try {
                new (at) T(decodeValue<T>(element));
                return true;
            } catch (const Skip&) {
                return false;
            }
        })};
    }
};

namespace DecodingDetail {

// The case a text names, none for any other text; compared where the text lies, so no QString is made.
template <RawTextEnum E> struct CaseOrNone {
    std::optional<E> item;

    template <JSONSource V> static CaseOrNone decode(const V& value) { return {fromRaw<E>(decodeString(value))}; }
};

} // namespace DecodingDetail

// A required text enumeration whose unknown texts the caller handles: a text that names no case gives
// none; absent, null or not a text refuses the answer as a required text does.
template <RawTextEnum E, JSONSource V>
std::optional<E> requiredCase(const ObjectReaderOf<V>& reader, const MemberName& key)
{
    return reader.template required<DecodingDetail::CaseOrNone<E>>(key).item;
}

// A text enumeration read leniently: absent, null or a text that names no case give none; a value
// that is not a text still refuses the answer.
template <RawTextEnum E, JSONSource V>
std::optional<E> lenientCase(const ObjectReaderOf<V>& reader, const MemberName& key)
{
    const std::optional<DecodingDetail::CaseOrNone<E>> found =
        reader.template optional<DecodingDetail::CaseOrNone<E>>(key);
    return found ? found->item : std::nullopt;
}

} // namespace DodiZavudiKit

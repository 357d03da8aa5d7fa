#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

namespace DodiZavudiKit {

// An element of a list that may be null: null is a gap, anything else decodes as T.
template <typename T> struct Decoder<std::optional<T>> {
    template <JSONSource V> static std::optional<T> decode(const V& value)
    {
        if (value.isNull())
            return std::nullopt;
        return decodeValue<T>(value);
    }
};

} // namespace DodiZavudiKit

#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

namespace DodiZavudiKit {

// How an axis label is anchored to its position.
enum class ChartTickAnchor { start, middle, end };

template <> struct RawTexts<ChartTickAnchor> {
    static constexpr std::array<std::pair<ChartTickAnchor, std::u16string_view>, 3> table{{
        {ChartTickAnchor::start, u"start"},
        {ChartTickAnchor::middle, u"middle"},
        {ChartTickAnchor::end, u"end"},
    }};
};

// Any text other than "start" and "end" centres the label; a value that is no text still fails.
template <> struct Decoder<ChartTickAnchor> {
    static ChartTickAnchor decode(const JSONValue& value)
    {
        const JSONString text = decodeString(value);
        if (text == u"start")
            return ChartTickAnchor::start;
        return text == u"end" ? ChartTickAnchor::end : ChartTickAnchor::middle;
    }
};

} // namespace DodiZavudiKit

#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

namespace DodiZavudiKit {

enum class ChartMarkKind { area, line, bar, band };

template <> struct RawTexts<ChartMarkKind> {
    static constexpr std::array<std::pair<ChartMarkKind, std::u16string_view>, 4> table{{
        {ChartMarkKind::area, u"area"},
        {ChartMarkKind::line, u"line"},
        {ChartMarkKind::bar, u"bar"},
        {ChartMarkKind::band, u"band"},
    }};
};

// One legend entry; a kind outside the four throws UnknownKind, so skipping lists drop it.
struct ChartLegendItem {
    QString name;
    QString color;
    ChartMarkKind kind = ChartMarkKind::line;

    template <JSONSource V> static ChartLegendItem decode(const V& value);
    bool operator==(const ChartLegendItem&) const = default;
};

} // namespace DodiZavudiKit

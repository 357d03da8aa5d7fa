#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardSectionView.h"

namespace DodiZavudiKit {

// How the focus view draws its series.
enum class ChartFocusMode { trend, cumulative };

template <> struct RawTexts<ChartFocusMode> {
    static constexpr std::array<std::pair<ChartFocusMode, std::u16string_view>, 2> table{{
        {ChartFocusMode::trend, u"trend"},
        {ChartFocusMode::cumulative, u"cumulative"},
    }};
};

// What the chart focus view asks the core for; its keys travel flat inside the focus params.
struct ChartFocusRequest {
    ChartSectionID section = ChartSectionID::sleep;
    QString tab;
    qint64 smoothing = 0;
    bool baseline = false;
    ChartFocusMode mode = ChartFocusMode::trend;
    std::optional<QString> workout;

    // "section", "tab", "smoothing", "baseline" and "view" always; "workout" only when set.
    JSONValue::Object encode() const;
    bool operator==(const ChartFocusRequest&) const = default;
};

} // namespace DodiZavudiKit

#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardSectionView.h"
#include "DodiZavudiKit/Models/Widgets/WidgetLayout.h"
#include "DodiZavudiKit/Models/Widgets/WidgetSpark.h"
#include "DodiZavudiKit/Models/Widgets/WidgetTraining.h"

namespace DodiZavudiKit {

enum class WidgetSize { small, large };
enum class WidgetTone { good, bad, neutral };

template <> struct RawTexts<WidgetSize> {
    static constexpr std::array<std::pair<WidgetSize, std::u16string_view>, 2> table{{
        {WidgetSize::small, u"small"},
        {WidgetSize::large, u"large"},
    }};
};

template <> struct RawTexts<WidgetTone> {
    static constexpr std::array<std::pair<WidgetTone, std::u16string_view>, 3> table{{
        {WidgetTone::good, u"good"},
        {WidgetTone::bad, u"bad"},
        {WidgetTone::neutral, u"neutral"},
    }};
};

// The chart focus view a click on a widget opens.
struct WidgetFocus {
    ChartSectionID section = ChartSectionID::sleep;
    QString tab;

    template <JSONSource V> static WidgetFocus decode(const V& value);
    bool operator==(const WidgetFocus&) const = default;
};

// One widget of the widget board, all of it computed by the core.
struct WidgetView {
    QString id;
    QString page;
    WidgetSize size = WidgetSize::small;
    QString group;
    QString title;
    bool hasData = false;
    std::optional<QString> value;
    std::optional<QString> trendText;
    std::optional<WidgetTone> trendTone;
    std::optional<WidgetSpark> spark;
    std::optional<WidgetFocus> focus;
    std::optional<QString> section;
    std::optional<QString> briefDay;
    std::optional<WidgetTraining> training;

    // A click opens the training area rather than a chart focus view.
    bool opensTraining() const;

    template <JSONSource V> static WidgetView decode(const V& value);
    bool operator==(const WidgetView&) const = default;
};

} // namespace DodiZavudiKit

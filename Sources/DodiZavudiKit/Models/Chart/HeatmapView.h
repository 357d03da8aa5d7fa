#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

namespace DodiZavudiKit {

// One day of a heat-map grid.
struct HeatmapCell {
    QString day;
    qint64 level = 0; // 0 and below: no step
    bool inRange = false;
    QString tipDate;
    QList<QString> tip;
    QString aria;

    template <JSONSource V> static HeatmapCell decode(const V& value);
    bool operator==(const HeatmapCell&) const = default;
};

// A calendar of days in week columns and weekday rows, one grid per tab of the view around it. The
// grid is taken as sent; whoever indexes it checks its own bounds.
struct HeatmapView {
    struct Month {
        qint64 weekIndex = 0;
        QString label;

        template <JSONSource V> static Month decode(const V& value);
        bool operator==(const Month&) const = default;
    };

    struct WeekTotal {
        QString start;
        double value = 0;
        QString text;

        template <JSONSource V> static WeekTotal decode(const V& value);
        bool operator==(const WeekTotal&) const = default;
    };

    struct Tab {
        // Week columns left to right, each its weekday positions top to bottom; none is a position without a day.
        QList<QList<std::optional<HeatmapCell>>> weeks;
        QList<WeekTotal> weeksMinutes;

        template <JSONSource V> static Tab decode(const V& value);
        bool operator==(const Tab&) const = default;
    };

    QString tone;
    QList<QString> weekdayLabels;
    QList<Month> months;
    QHash<QString, Tab> tabs;

    template <JSONSource V> static HeatmapView decode(const V& value);
    bool operator==(const HeatmapView&) const = default;
};

} // namespace DodiZavudiKit

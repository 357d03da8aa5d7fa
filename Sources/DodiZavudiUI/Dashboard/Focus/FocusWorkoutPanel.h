#pragma once

#include "DodiZavudiUI/Dashboard/Focus/ChartFocusContent.h"
#include "DodiZavudiUI/Dashboard/Focus/FocusWorkoutViews.h"

#include "DodiZavudiKit/Models/Chart/ChartView.h"

namespace DodiZavudiUI {

// The workout panel's places: the all-sports column (tab bar, heat map and type bars; the focus chart;
// the workout explorer; the sport blocks of all sports) and the column of one sport (its calendar and
// blocks). The focus chart is kept, so its brush keeps a drag.
struct ChartFocusContent::WorkoutSlots {
    using AllTopKey =
        std::tuple<std::optional<DodiZavudiKit::ChartView>, std::optional<ChartTab>, std::optional<QString>, QString>;
    using CalendarKey = std::tuple<std::optional<DodiZavudiKit::SportCalendarView>, bool, QList<ChartTabBar::Item>,
                                   QString, std::optional<QString>, QString>;

    explicit WorkoutSlots(FocusChartColumn* chartColumn);

    FocusChartColumn* chart() const { return chartColumn; }

    QWidget* panel;
    QWidget* all;
    KeyedSlot<AllTopKey> allTop{new QWidget};
    FocusChartColumn* chartColumn;
    KeyedSlot<std::optional<DodiZavudiKit::WorkoutExploreView>> explore{new QWidget};
    KeyedSlot<QList<DodiZavudiKit::SportBlock>> allBlocks{new QWidget};
    QWidget* sport;
    KeyedSlot<CalendarKey> calendar{new QWidget};
    KeyedSlot<QList<DodiZavudiKit::SportBlock>> sportBlocks{new QWidget};
};

} // namespace DodiZavudiUI

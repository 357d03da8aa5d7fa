#pragma once

#include "DodiZavudiKit/Models/Chart/HeatmapView.h"
#include "DodiZavudiKit/Models/Chart/WorkoutListEntries.h"
#include "DodiZavudiKit/Models/Training/SportBlock.h"
#include "DodiZavudiKit/Models/Training/WorkoutSummaryView.h"

namespace DodiZavudiKit {

// The workout panel of a focus answer. Day links: dayOf maps a workout start to its day, firstByDay a
// day to the start of its first workout.
struct WorkoutExploreView {
    using Entry = WorkoutListEntry;
    using Kpi = WorkoutListKpi;

    QString meta;
    QList<Kpi> kpis;
    QList<QString> foot;
    QList<Entry> list;
    std::optional<QString> listNote;
    QHash<QString, QString> dayOf;
    QHash<QString, QString> firstByDay;
    QString first;
    QString selected;
    WorkoutSummaryView detail;

    static WorkoutExploreView decode(const JSONValue& value);
    bool operator==(const WorkoutExploreView&) const = default;
};

// The calendar of one sport, the answer of "chart.sportCalendar".
struct SportCalendarView {
    QString sport;
    HeatmapView heatmap;
    QHash<QString, QString> dayOf;
    QHash<QString, QString> firstByDay;
    std::optional<QString> first;
    QList<WorkoutListEntry> list;
    std::optional<QString> listNote;
    QList<SportBlock> blocks;

    static SportCalendarView decode(const JSONValue& value);
    bool operator==(const SportCalendarView&) const = default;
};

} // namespace DodiZavudiKit

#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

namespace DodiZavudiKit {

// One workout in a list, named by its start. Known elsewhere as WorkoutExploreView::Entry.
struct WorkoutListEntry {
    QString start;
    QString date;
    QString type;
    QString amount;
    std::optional<QString> sport;

    const QString& id() const { return start; }

    template <JSONSource V> static WorkoutListEntry decode(const V& value);
    bool operator==(const WorkoutListEntry&) const = default;
};

// One label-and-value tile. Known elsewhere as WorkoutExploreView::Kpi.
struct WorkoutListKpi {
    QString label;
    QString value;

    template <JSONSource V> static WorkoutListKpi decode(const V& value);
    bool operator==(const WorkoutListKpi&) const = default;
};

} // namespace DodiZavudiKit

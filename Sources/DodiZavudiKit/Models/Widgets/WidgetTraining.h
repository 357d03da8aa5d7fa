#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardSectionView.h"
#include "DodiZavudiKit/Models/Chart/WorkoutListEntries.h"

namespace DodiZavudiKit {

// The content of the training widget: the form strip and the latest workout.
struct WidgetTraining {
    std::optional<TrainingSection> form;
    std::optional<WorkoutListEntry> latest;

    template <JSONSource V> static WidgetTraining decode(const V& value);
    bool operator==(const WidgetTraining&) const = default;
};

} // namespace DodiZavudiKit

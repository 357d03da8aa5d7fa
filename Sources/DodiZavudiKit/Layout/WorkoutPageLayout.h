#pragma once

#include "DodiZavudiKit/Models/Training/WorkoutSummaryView.h"

namespace DodiZavudiKit {

// One part of a workout page: its heading, its analysis blocks and what else it shows.
struct WorkoutPageSection {
    WorkoutPart part = WorkoutPart::parts;
    QString title;
    QList<SportBlock> blocks;
    bool showsSeries = false;
    bool showsSeriesTitle = false;
    bool showsEnvironment = false;
    bool operator==(const WorkoutPageSection&) const = default;
};

// The parts of a workout page; none when the workout has no part titles.
struct WorkoutPageLayout {
    static std::optional<QList<WorkoutPageSection>> sections(const WorkoutSummaryView& workout, bool consentPending);
};

} // namespace DodiZavudiKit

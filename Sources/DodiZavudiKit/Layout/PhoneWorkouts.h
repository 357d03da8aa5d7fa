#pragma once

#include "DodiZavudiKit/Models/Training/SportFocusView.h"
#include "DodiZavudiKit/Models/Training/WorkoutExploreView.h"

namespace DodiZavudiKit {

// What the phone's workout and sport screens take from the focus and workout answers.
struct PhoneWorkouts {
    struct Heading {
        QString title;
        std::optional<QString> subtitle;
        bool operator==(const Heading&) const = default;
    };

    // The workouts of one sport; all of them for no sport or the "all" id.
    static QList<WorkoutListEntry> entries(const WorkoutExploreView& explore, const std::optional<QString>& sport,
                                           const QString& allID);
    // The first figures block of the sport's page, searched through its sections in order.
    static std::optional<QList<SportBlock::Kpi>> kpis(const SportFocusView& focus, const QString& sport);
    // The title's first " · " piece, and the rest as the subtitle.
    static Heading phoneHeading(const WorkoutSummaryView& workout);
    // The non-empty " · " pieces of the line and then the sport line, trimmed of spaces and tabs.
    static QList<QString> phoneTiles(const WorkoutSummaryView& workout);
};

} // namespace DodiZavudiKit

#pragma once

#include "DodiZavudiKit/Layout/WorkoutPageLayout.h"

#include <optional>

namespace DodiZavudiUI {

// What a workout page shows, top to bottom, with every gap and flag its children take: one pure value
// from the workout and the page's switches, so the page's widgets only follow it.
struct WorkoutPagePlan {
    enum class Kind {
        lead,    // the caller's view above everything
        head,    // the workout head
        texts,   // the title, line and sport line when there is no head
        consent, // the online-consent card
        routeMap,
        seriesChart,
        analysis,       // all analysis blocks, classic layout
        sectionHeading, // a part's title
        sectionBlocks,  // a part's blocks
    };

    struct Child {
        Kind kind = Kind::lead;
        double spaceAbove = 0;
        double spaceBelow = 0;
        // In the framed variant's head card.
        bool inHeadCard = false;
        // The index into `sections` of the part holding the child; none outside the section body.
        std::optional<qint64> section;
        // Series chart: its top margin, title line and sport card.
        double topMargin = 0;
        bool showsTitle = true;
        bool inSportCard = false;
        // Route map: nothing follows it in its group.
        bool isLast = false;
        bool operator==(const Child&) const = default;
    };

    // The text block shown without a head.
    struct Texts {
        double titleSize = 14.7;
        double titleTracking = 0;
        double titleBelow = 5.6;
        double lineBelow = 0;
        double sportLineBelow = 0;
        bool operator==(const Texts&) const = default;
    };

    struct Inputs {
        bool framedHead = false;
        bool inDaySection = false;
        bool askConsent = false;
        bool hasPrompt = false;
        bool consentAnswered = false;
        bool operator==(const Inputs&) const = default;
    };

    bool consentPending = false;
    std::optional<QList<DodiZavudiKit::WorkoutPageSection>> sections;
    QList<Child> children;
    Texts texts;

    static WorkoutPagePlan make(const DodiZavudiKit::WorkoutSummaryView& view, const Inputs& inputs);
    bool operator==(const WorkoutPagePlan&) const = default;
};

} // namespace DodiZavudiUI

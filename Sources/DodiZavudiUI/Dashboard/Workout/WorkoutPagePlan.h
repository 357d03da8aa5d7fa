#pragma once

#include "DodiZavudiKit/Layout/WorkoutPageLayout.h"

#include <QMarginsF>

#include <optional>

namespace DodiZavudiUI {

// The workout page's look: its head card, part headings and lines, and the gaps and title texts its
// plan hands to the children.
struct WorkoutPageStyle {
    static constexpr qreal headCardRadius = 10;
    static constexpr QMarginsF headCardPadding{12, 10.4, 12, 8};
    static constexpr qreal headingSize = 13.12;
    static constexpr qreal lineSize = 12.5;
    // Above the parts' body, without and with the framed head.
    static constexpr double sectionBodyTopPlain = 12.8;
    static constexpr double sectionBodyTopFramed = 12;
    // Between a part's groups, below its heading, and between a chart and the blocks after it.
    static constexpr double groupGap = 12;
    static constexpr double headingBelow = 6;
    static constexpr double blocksGap = 12;
    // The classic layout: the chart's top margin alone, its room above before the analysis, and the
    // analysis' room above without a chart.
    static constexpr double chartTopMargin = 12.8;
    static constexpr double chartAboveAnalysis = 12.8;
    static constexpr double analysisAboveAlone = 14;
    // The text block without a head, smaller and tracked in a day section; the last line keeps a gap
    // only when nothing else follows.
    static constexpr double titleSize = 14.7;
    static constexpr double dayTitleSize = 12.5;
    static constexpr double dayTitleTracking = 0.12;
    static constexpr double titleBelow = 5.6;
    static constexpr double dayTitleBelow = 7.2;
    static constexpr double lineBelow = 4.8;
    static constexpr double textBottom = 9.6;
};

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
        double titleSize = WorkoutPageStyle::titleSize;
        double titleTracking = 0;
        double titleBelow = WorkoutPageStyle::titleBelow;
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

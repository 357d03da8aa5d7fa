#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardPageID.h"

#include <optional>
#include <variant>

namespace DodiZavudiUI {

// The page's decisions, apart from its widgets.
struct DashboardPageRules {
    static inline const QString pageTopID = QStringLiteral("dashboardPageTop");
    static constexpr double chartHeight = 252;
    static constexpr double maxChartHeight = 560;
    // The page lays out one column below this width.
    static constexpr double singleColumnBelow = 820;
    // The width a page not laid out yet is taken to have.
    static constexpr double unmeasuredWidth = 1200;

    // Series charts: chartHeight on the overview (or with no page), else half the visible height below
    // the header, between chartHeight and maxChartHeight.
    static double areaChartHeight(std::optional<DodiZavudiKit::DashboardPageID> page, double viewportHeight,
                                  double headerHeight);
    static bool singleColumn(double width) { return width < singleColumnBelow; }
    // Whether the header's rows below the title row scroll with the content: when the whole header
    // would cover more than half of the page (larger text, a low window), which would leave too little
    // to read while scrolling. The title row with the period and the page's controls stays pinned.
    static bool headerRowsScroll(double fullHeaderHeight, double pageHeight)
    {
        return pageHeight > 0 && fullHeaderHeight > pageHeight / 2;
    }

    struct ScrollInPlace {
        bool operator==(const ScrollInPlace&) const = default;
    };
    struct SwitchPage {
        DodiZavudiKit::DashboardPageID page;
        bool operator==(const SwitchPage&) const = default;
    };
    using ScrollDecision = std::variant<ScrollInPlace, SwitchPage>;

    // Where a scroll request is carried out: here, or after the host switches to the target's page.
    // `shownHere` tells whether this page shows the target's card.
    static ScrollDecision decide(const QString& target, std::optional<DodiZavudiKit::DashboardPageID> page,
                                 bool canSelectPage, bool shownHere);
    // The anchor to scroll to: the target's, except the day brief while it is not shown inline or the
    // layout is being edited, which goes to the page top.
    static QString scrollID(const QString& target, bool showsInlineBrief, bool editingLayout);
};

} // namespace DodiZavudiUI

/*
 * Pure calculations behind the page's chart height and its scroll requests, with no widgets or
 * stored state, so each result depends on the arguments alone.
 */
#include "DodiZavudiUI/Dashboard/Page/DashboardPageRules.h"

#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiKit/Layout/StickyScrollTarget.h"

#include <cmath>

namespace DodiZavudiUI {

using DodiZavudiKit::DashboardPageID;
using DodiZavudiKit::DashboardPages;

double DashboardPageRules::areaChartHeight(std::optional<DashboardPageID> page, double viewportHeight,
                                           double headerHeight)
{
    if (!page || *page == DashboardPageID::overview)
        return chartHeight;
    // A viewport of 800 with a header of 100 gives 350; 500 with 120 gives 190, which is raised to
    // chartHeight.
    const double half = (viewportHeight - headerHeight) / 2;
    // std::clamp would hand NaN straight through, since each comparison with it is false.
    if (std::isnan(half))
        return chartHeight;
    return std::clamp(half, chartHeight, maxChartHeight);
}

DashboardPageRules::ScrollDecision DashboardPageRules::decide(const QString& target,
                                                              std::optional<DashboardPageID> page, bool canSelectPage,
                                                              bool shownHere)
{
    // The overview goes on even when it shows the card itself, so a section whose home is another
    // page opens there.
    if (!page || !canSelectPage || (*page != DashboardPageID::overview && shownHere))
        return ScrollInPlace{};
    if (const auto section = DodiZavudiKit::fromRaw<DodiZavudiKit::DashboardSectionID>(target)) {
        const DashboardPageID home = DashboardPages::page(*section);
        if (home != *page)
            return SwitchPage{home};
    }
    // Ids that name no section, and sections already on their home page, end here.
    return ScrollInPlace{};
}

QString DashboardPageRules::scrollID(const QString& target, bool showsInlineBrief, bool editingLayout)
{
    if (target == DodiZavudiKit::DashboardStore::dayBriefScrollID && !(showsInlineBrief && !editingLayout))
        return pageTopID;
    return DodiZavudiKit::StickyScrollTarget::anchorID(target);
}

} // namespace DodiZavudiUI

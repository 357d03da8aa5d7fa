#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardSectionView.h"

#include <QSet>

namespace DodiZavudiKit {

// The window's pages, in sidebar order; each owns a fixed set of sections.
enum class DashboardPageID { overview, sleep, body, activity, vitals, workout };

template <> struct RawTexts<DashboardPageID> {
    static constexpr std::array<std::pair<DashboardPageID, std::u16string_view>, 6> table{{
        {DashboardPageID::overview, u"overview"},
        {DashboardPageID::sleep, u"sleep"},
        {DashboardPageID::body, u"body"},
        {DashboardPageID::activity, u"activity"},
        {DashboardPageID::vitals, u"vitals"},
        {DashboardPageID::workout, u"workout"},
    }};
};

struct DashboardPages {
    // The page a window kept in its scene storage; "trainingStatus" is the old name of the workout page.
    static DashboardPageID fromStored(const QString& stored);
    static bool isOverviewGroup(DashboardPageID page) { return page == DashboardPageID::overview; }
    static bool isAreaPage(DashboardPageID page) { return page != DashboardPageID::overview; }
    static bool showsKPIs(DashboardPageID page) { return isOverviewGroup(page); }
    static QSet<DashboardSectionID> sectionIDs(DashboardPageID page);
    static DashboardPageID page(DashboardSectionID section);
    static std::optional<DashboardPageID> pageForScrollTarget(const QString& target);
    // An area page shows its own sections and the placeholder, with the day table last.
    static QList<DashboardSectionView> sections(const QList<DashboardSectionView>& sections,
                                                std::optional<DashboardPageID> page);
    static bool lacksOwnSection(const QList<DashboardSectionView>& sections, std::optional<DashboardPageID> page);
    static QList<DashboardPageID> visiblePages(const QList<DashboardSectionView>& sections);
    static DashboardPageID resolvedPage(DashboardPageID page, const QList<DashboardPageID>& visible);
};

} // namespace DodiZavudiKit

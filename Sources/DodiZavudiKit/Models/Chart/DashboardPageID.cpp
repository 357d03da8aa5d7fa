/*
 * Maps dashboard pages to the sections they own and cuts a decoded section list down to one page.
 * sectionIDs is the single ownership table: page, sections and lacksOwnSection all read it, so
 * moving a section to another page is a change in that one place. The overview is both the
 * fallback page and the one that is not filtered.
 */
#include "DodiZavudiKit/Models/Chart/DashboardPageID.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

DashboardPageID DashboardPages::fromStored(const QString& stored)
{
    // Tested first because this text is not in the raw table and would otherwise fall through to
    // overview.
    if (stored == u"trainingStatus"_s)
        return DashboardPageID::workout;
    return fromRaw<DashboardPageID>(stored).value_or(DashboardPageID::overview);
}

QSet<DashboardSectionID> DashboardPages::sectionIDs(DashboardPageID page)
{
    using S = DashboardSectionID;
    switch (page) {
    case DashboardPageID::overview:
        return {S::dayTable, S::sources};
    case DashboardPageID::sleep:
        return {S::sleep};
    case DashboardPageID::body:
        return {S::body};
    case DashboardPageID::activity:
        return {S::activity, S::nutrition};
    case DashboardPageID::vitals:
        return {S::vitals};
    // Leaves the switch for the return below it, so every path yields a set.
    case DashboardPageID::workout:
        break;
    }
    return {S::workoutChart, S::training};
}

DashboardPageID DashboardPages::page(DashboardSectionID section)
{
    // The first page that lists the section wins, so a section listed twice would belong to the
    // earlier page.
    for (const DashboardPageID page : allCases<DashboardPageID>())
        if (sectionIDs(page).contains(section))
            return page;
    return DashboardPageID::overview;
}

std::optional<DashboardPageID> DashboardPages::pageForScrollTarget(const QString& target)
{
    if (const std::optional<DashboardSectionID> section = fromRaw<DashboardSectionID>(target))
        return page(*section);
    return std::nullopt;
}

QList<DashboardSectionView> DashboardPages::sections(const QList<DashboardSectionView>& sections,
                                                     std::optional<DashboardPageID> page)
{
    // No page and the overview both get the whole list, not just the two sections the table gives
    // the overview.
    if (!page || *page == DashboardPageID::overview)
        return sections;
    const QSet<DashboardSectionID> own = sectionIDs(*page);
    QList<DashboardSectionView> kept;
    for (const DashboardSectionView& section : sections) {
        const std::optional<DashboardSectionID> id = section.sectionID();
        // The placeholder has no section id, so it is recognised by its type.
        if (section.as<EmptyPeriodHint>() || (id && own.contains(*id)))
            kept.append(section);
    }
    // The day table belongs to the overview, so the loop above drops it. For sleep, [dayTable,
    // sleep, body] becomes [sleep, dayTable]; only the first day table is added.
    for (const DashboardSectionView& section : sections)
        if (section.as<DayTableSection>()) {
            kept.append(section);
            break;
        }
    return kept;
}

bool DashboardPages::lacksOwnSection(const QList<DashboardSectionView>& sections, std::optional<DashboardPageID> page)
{
    if (!page || *page == DashboardPageID::overview)
        return false;
    const QSet<DashboardSectionID> own = sectionIDs(*page);
    for (const DashboardSectionView& section : sections) {
        const std::optional<DashboardSectionID> id = section.sectionID();
        // A section without an id, such as the placeholder, also counts as content; an empty list
        // reports true on an area page.
        if (!id || own.contains(*id))
            return false;
    }
    return true;
}

QList<DashboardPageID> DashboardPages::visiblePages(const QList<DashboardSectionView>&)
{
    return allCases<DashboardPageID>();
}

DashboardPageID DashboardPages::resolvedPage(DashboardPageID page, const QList<DashboardPageID>& visible)
{
    return visible.contains(page) ? page : DashboardPageID::overview;
}

} // namespace DodiZavudiKit

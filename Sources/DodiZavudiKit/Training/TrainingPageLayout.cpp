/*
 * Turns the training views into what the pages show: the order of the home's parts, the tab rows,
 * and the labels for a workout and its position. The functions keep no state; texts come from the
 * lookup functions the caller passes in. target() and selectedTab() translate between tab ids and
 * levels in opposite directions, with allTabID standing for the home.
 */
#include "DodiZavudiKit/Training/TrainingPageLayout.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

const QString TrainingPageLayout::allTabID = u"all"_s;
const QString TrainingPageLayout::heatmapTab = u"minutes"_s;

QList<TrainingHomePart> TrainingPageLayout::homeParts(const TrainingHomeView& home)
{
    QList<TrainingHomePart> parts;
    if (home.training)
        parts.append(TrainingHomePart::formStrip);
    // Both a latest workout and a non-empty list are needed; otherwise the home ends here, with at
    // most the form strip above the empty part.
    if (!home.latest || home.list.isEmpty()) {
        parts.append(TrainingHomePart::empty);
        return parts;
    }
    parts.append(TrainingHomePart::latest);
    if (!home.tabs.isEmpty())
        parts.append(TrainingHomePart::sportTabs);
    parts.append(TrainingHomePart::list);
    if (home.all)
        parts.append(TrainingHomePart::timeBySport);
    // Only the minutes tab decides about the calendar: weeks under another tab alone do not bring
    // it up.
    if (const auto minutes = home.heatmap.tabs.constFind(heatmapTab);
        minutes != home.heatmap.tabs.constEnd() && !minutes->weeks.isEmpty())
        parts.append(TrainingHomePart::calendar);
    return parts;
}

QString TrainingPageLayout::sportLabelKey(const QString& sport)
{
    // Walking has a key of its own for the tab; others use their id, so "running" gives
    // "health.sport.running".
    return sport == u"walking"_s ? u"health.sport.walkingTab"_s : u"health.sport."_s + sport;
}

QList<TrainingSportTab> TrainingPageLayout::sportTabs(const QList<QString>& sports, const QString& allLabel,
                                                      const Text& text)
{
    // Without sports there is no row at all, not one with a lone "all" tab.
    if (sports.isEmpty())
        return {};
    QList<TrainingSportTab> tabs{{allTabID, allLabel}};
    for (const QString& sport : sports)
        tabs.append({sport, text(sportLabelKey(sport))});
    return tabs;
}

TrainingLevel TrainingPageLayout::target(const QString& tab)
{
    return tab == allTabID ? TrainingLevel::home() : TrainingLevel::sportPage(tab);
}

QString TrainingPageLayout::selectedTab(const TrainingLevel& level)
{
    switch (level.kind) {
    case TrainingLevel::Kind::sport:
        return level.id;
    case TrainingLevel::Kind::workout:
        // A workout opened without a sport selects the "all" tab.
        return level.sport.value_or(allTabID);
    case TrainingLevel::Kind::home:
        break;
    }
    return allTabID;
}

QList<TrainingSportTab> TrainingPageLayout::heatmapTabs(const HeatmapView& heatmap, const Text& text)
{
    // This array fixes the order of the tabs, whatever order the heat map holds them in.
    const std::pair<QString, QString> known[] = {{u"minutes"_s, u"health.chart.minutes"_s},
                                                 {u"count"_s, u"health.chart.count"_s}};
    QList<TrainingSportTab> tabs;
    for (const auto& [id, key] : known)
        if (heatmap.tabs.contains(id))
            tabs.append({id, text(key)});
    // A single tab offers nothing to switch to, so the row needs both.
    return tabs.size() >= 2 ? tabs : QList<TrainingSportTab>();
}

QString TrainingPageLayout::heatmapTabID(const std::optional<QString>& selected, const HeatmapView& heatmap)
{
    // A selection the heat map no longer has falls back to minutes, which is not checked here and
    // may be absent too.
    return selected && heatmap.tabs.contains(*selected) ? *selected : heatmapTab;
}

std::optional<QString> TrainingPageLayout::workoutLabel(const QString& start,
                                                        const QList<QList<WorkoutListEntry>>& lists,
                                                        const std::optional<QString>& detailTitle)
{
    // The lists are searched in the order given and the first match wins; the detail's title
    // serves only when none holds the workout.
    for (const QList<WorkoutListEntry>& list : lists)
        for (const WorkoutListEntry& entry : list)
            if (entry.start == start)
                return entry.date;
    return detailTitle;
}

std::optional<QString> TrainingPageLayout::positionText(const std::optional<TrainingListPosition>& position,
                                                        const TextWithValues& text)
{
    if (!position)
        return std::nullopt;
    return text(position->more ? u"macos.training.positionMore"_s : u"macos.training.position"_s,
                {{u"n"_s, QString::number(position->number)}, {u"total"_s, QString::number(position->total)}});
}

} // namespace DodiZavudiKit

/*
 * Turns JSON objects into the workout panel and the calendar of one sport, reading each field by
 * its key through an ObjectReader. Nested parts such as the summary, the heatmap and the list
 * entries are decoded by their own types.
 */
#include "DodiZavudiKit/Models/Training/WorkoutExploreView.h"

#include "DodiZavudiKit/Foundation/DecodingLists.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

using DayLinks = QHash<QString, QString>;

} // namespace

WorkoutExploreView WorkoutExploreView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    WorkoutExploreView panel;
    panel.meta = r.required<QString>(u"meta");
    panel.kpis = r.required<QList<Kpi>>(u"kpis");
    panel.foot = r.required<QList<QString>>(u"foot");
    panel.list = r.required<QList<Entry>>(u"list");
    panel.listNote = r.optional<QString>(u"listNote");
    panel.dayOf = r.required<DayLinks>(u"dayOf");
    panel.firstByDay = r.required<DayLinks>(u"firstByDay");
    panel.first = r.required<QString>(u"first");
    panel.selected = r.required<QString>(u"selected");
    panel.detail = r.required<WorkoutSummaryView>(u"detail");
    return panel;
}

// Looser than the panel's decode: `first` and `list` are required there but may be absent here.
SportCalendarView SportCalendarView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    SportCalendarView calendar;
    calendar.sport = r.required<QString>(u"sport");
    calendar.heatmap = r.required<HeatmapView>(u"heatmap");
    calendar.dayOf = r.required<DayLinks>(u"dayOf");
    calendar.firstByDay = r.required<DayLinks>(u"firstByDay");
    calendar.first = r.optional<QString>(u"first");
    calendar.listNote = r.optional<QString>(u"listNote");
    // An absent list becomes an empty one, so callers cannot tell the two apart.
    calendar.list = r.optional<QList<WorkoutListEntry>>(u"list").value_or(QList<WorkoutListEntry>());
    // Read through SkippingList and then unwrapped, unlike the analysis of a WorkoutSummaryView,
    // whose blocks are read strictly as a plain list.
    if (const auto blocks = r.optional<SkippingList<SportBlock>>(u"blocks"))
        calendar.blocks = blocks->items;
    return calendar;
}

} // namespace DodiZavudiKit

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
    panel.meta = r.required<QString>(u"meta"_s);
    panel.kpis = r.required<QList<Kpi>>(u"kpis"_s);
    panel.foot = r.required<QList<QString>>(u"foot"_s);
    panel.list = r.required<QList<Entry>>(u"list"_s);
    panel.listNote = r.optional<QString>(u"listNote"_s);
    panel.dayOf = r.required<DayLinks>(u"dayOf"_s);
    panel.firstByDay = r.required<DayLinks>(u"firstByDay"_s);
    panel.first = r.required<QString>(u"first"_s);
    panel.selected = r.required<QString>(u"selected"_s);
    panel.detail = r.required<WorkoutSummaryView>(u"detail"_s);
    return panel;
}

SportCalendarView SportCalendarView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    SportCalendarView calendar;
    calendar.sport = r.required<QString>(u"sport"_s);
    calendar.heatmap = r.required<HeatmapView>(u"heatmap"_s);
    calendar.dayOf = r.required<DayLinks>(u"dayOf"_s);
    calendar.firstByDay = r.required<DayLinks>(u"firstByDay"_s);
    calendar.first = r.optional<QString>(u"first"_s);
    calendar.listNote = r.optional<QString>(u"listNote"_s);
    calendar.list = r.optional<QList<WorkoutListEntry>>(u"list"_s).value_or(QList<WorkoutListEntry>());
    if (const auto blocks = r.optional<SkippingList<SportBlock>>(u"blocks"_s))
        calendar.blocks = blocks->items;
    return calendar;
}

} // namespace DodiZavudiKit

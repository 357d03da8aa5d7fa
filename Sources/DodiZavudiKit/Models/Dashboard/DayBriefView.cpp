#include "DodiZavudiKit/Models/Dashboard/DayBriefView.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

DayBriefView::Fact DayBriefView::Fact::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"label"_s), r.required<QString>(u"value"_s)};
}

DayBriefView::Section DayBriefView::Section::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"id"_s),
            r.required<QString>(u"title"_s),
            r.required<QList<Fact>>(u"facts"_s),
            r.required<QList<QString>>(u"tips"_s),
            r.optional<QString>(u"empty"_s),
            r.optional<DayNightView>(u"night"_s),
            r.optional<DayActivityView>(u"activity"_s),
            r.optional<QList<WorkoutSummaryView>>(u"workouts"_s).value_or(QList<WorkoutSummaryView>())};
}

bool DayBriefView::hasWorkout() const
{
    return std::any_of(sections.begin(), sections.end(), [](const Section& s) { return !s.workouts.isEmpty(); });
}

QList<WorkoutSummaryView> DayBriefView::allWorkouts() const
{
    QList<WorkoutSummaryView> workouts;
    for (const Section& section : sections)
        workouts += section.workouts;
    return workouts;
}

DayBriefView DayBriefView::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"day"_s),
            r.required<QString>(u"title"_s),
            r.required<QString>(u"summary"_s),
            r.required<QString>(u"closeLabel"_s),
            r.required<QList<Section>>(u"sections"_s),
            r.optional<QString>(u"empty"_s),
            r.required<QString>(u"disclaimer"_s)};
}

} // namespace DodiZavudiKit

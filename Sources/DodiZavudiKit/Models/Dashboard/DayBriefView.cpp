/*
 * Decodes the core's brief for one day and gathers the workouts scattered over its sections. Each
 * section brings its own facts, tips and, where present, the night and activity views, which
 * decode themselves.
 */
#include "DodiZavudiKit/Models/Dashboard/DayBriefView.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

DayBriefView::Fact DayBriefView::Fact::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    return {r.required<QString>(u"label"), r.required<QString>(u"value")};
}

DayBriefView::Section DayBriefView::Section::decode(const JSONValue& value)
{
    const ObjectReader r(value);
    // Filled by position, so the order must match the header. The fallback for workouts spares the
    // two methods below a check for none.
    return {r.required<QString>(u"id"),
            r.required<QString>(u"title"),
            r.required<QList<Fact>>(u"facts"),
            r.required<QList<QString>>(u"tips"),
            r.optional<QString>(u"empty"),
            r.optional<DayNightView>(u"night"),
            r.optional<DayActivityView>(u"activity"),
            r.optional<QList<WorkoutSummaryView>>(u"workouts").value_or(QList<WorkoutSummaryView>())};
}

// Stops at the first section with a workout; true exactly when allWorkouts would not be empty.
bool DayBriefView::hasWorkout() const
{
    return std::any_of(sections.begin(), sections.end(), [](const Section& s) { return !s.workouts.isEmpty(); });
}

// Nothing is merged, so a workout listed in two sections appears twice.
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
    return {
        r.required<QString>(u"day"),        r.required<QString>(u"title"),           r.required<QString>(u"summary"),
        r.required<QString>(u"closeLabel"), r.required<QList<Section>>(u"sections"), r.optional<QString>(u"empty"),
        r.required<QString>(u"disclaimer")};
}

} // namespace DodiZavudiKit

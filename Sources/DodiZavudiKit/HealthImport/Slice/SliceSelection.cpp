/*
 * Works out, checks and stores the period and groups of a slice. Presets are computed from today's
 * day text through the `HealthDayPlan`, and `problem` reports the first rule that a selection
 * breaks. Day texts are compared as strings, which is sound only for the fixed ten-character form
 * that `isValidDay` demands.
 */
#include "DodiZavudiKit/HealthImport/Slice/SliceSelection.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

int SliceSelection::days(Preset preset)
{
    switch (preset) {
    case Preset::week:
        return 7;
    case Preset::fourWeeks:
        return 28;
    case Preset::threeMonths:
        return 91;
    case Preset::twelveMonths:
        return 365;
    }
    return 0;
}

// The period ends yesterday, so it holds whole days only. Both ends count, hence the minus one:
// for a week with today at 2025-03-01, the end is 2025-02-28 and the start six days earlier,
// 2025-02-22.
SliceSelection SliceSelection::preset(Preset preset, const QString& today, SliceGroups groups,
                                      const HealthDayPlan& plan)
{
    const QString end = plan.adding(-1, today);
    return SliceSelection{plan.adding(-(days(preset) - 1), end), end, std::move(groups)};
}

SliceSelection SliceSelection::initial(const QString& today, const HealthDayPlan& plan)
{
    return preset(Preset::fourWeeks, today, {SliceGroup::heart, SliceGroup::sleep}, plan);
}

// Recomputes each preset for the given today and compares only the days. A stored preset period
// therefore stops matching once today moves on.
std::optional<SliceSelection::Preset> SliceSelection::preset(const QString& today, const HealthDayPlan& plan) const
{
    for (Preset candidate : allCases<Preset>()) {
        const SliceSelection made = preset(candidate, today, groups, plan);
        if (made.startDay == startDay && made.endDay == endDay)
            return candidate;
    }
    return std::nullopt;
}

bool SliceSelection::isValidDay(const QString& day, const HealthDayPlan& plan)
{
    if (day.size() != 10)
        return false;
    const std::optional<QDateTime> start = plan.start(day);
    return start && plan.day(*start) == day;
}

std::optional<SliceSelection::Problem> SliceSelection::problem(const QString& today, const HealthDayPlan& plan) const
{
    // Validity comes first because the string comparisons and the day count below rely on
    // well-formed days.
    if (!isValidDay(startDay, plan) || !isValidDay(endDay, plan))
        return Problem{Problem::Kind::invalidDay};
    if (endDay < startDay)
        return Problem{Problem::Kind::endBeforeStart};
    if (today < endDay)
        return Problem{Problem::Kind::endAfterToday};
    // Exactly 400 days still pass; 401 are reported together with their count.
    if (const qint64 count = dayCount(plan); count > maxDays)
        return Problem{Problem::Kind::tooLong, count};
    if (groups.empty())
        return Problem{Problem::Kind::noGroups};
    return std::nullopt;
}

// Counts calendar dates in the plan's zone rather than elapsed hours, so days of 23 or 25 hours at
// a clock change count as one. Equal ends give 1; an unreadable day or a reversed range gives 0.
qint64 SliceSelection::dayCount(const HealthDayPlan& plan) const
{
    const std::optional<QDateTime> a = plan.start(startDay);
    const std::optional<QDateTime> b = plan.start(endDay);
    if (!a || !b || *a > *b)
        return 0;
    const QTimeZone& zone = plan.timeZone();
    return a->toTimeZone(zone).date().daysTo(b->toTimeZone(zone).date()) + 1;
}

JSONValue SliceSelection::encode() const
{
    return ObjectWriter()
        .always(u"startDay"_s, startDay)
        .always(u"endDay"_s, endDay)
        .always(u"groups"_s, encodeValue(QList<SliceGroup>(groups.begin(), groups.end())))
        .value();
}

// Repeated groups collapse in the set. The days are taken as they are, so callers still need
// `problem` to check them.
SliceSelection SliceSelection::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    const QList<SliceGroup> groups = reader.required<QList<SliceGroup>>(u"groups"_s);
    return SliceSelection{reader.required<QString>(u"startDay"_s), reader.required<QString>(u"endDay"_s),
                          SliceGroups(groups.begin(), groups.end())};
}

} // namespace DodiZavudiKit

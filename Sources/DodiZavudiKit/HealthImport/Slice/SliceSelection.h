/*
 * Describes which days and which data groups go into a health slice. It is a plain value that can
 * hold an invalid period, so `problem` has to be asked before the value is used for an export.
 * Days are kept as texts and gain a time zone only through the `HealthDayPlan` passed to the
 * methods.
 */
#pragma once

#include "DodiZavudiKit/HealthImport/HealthDayPlan.h"
#include "DodiZavudiKit/HealthImport/Slice/SliceGroup.h"

#include <optional>

namespace DodiZavudiKit {

// The period (local days, both ends included) and the groups of a health slice; checked only by `problem`.
struct SliceSelection {
    // Longer than the longest preset of 365 days; the limit itself is still allowed.
    static constexpr qint64 maxDays = 400;

    enum class Preset { week, fourWeeks, threeMonths, twelveMonths };

    struct Problem {
        enum class Kind { tooLong, invalidDay, endBeforeStart, endAfterToday, noGroups };
        Kind kind;
        qint64 days = 0; // the counted days of `tooLong`
        bool operator==(const Problem&) const = default;
    };

    QString startDay;
    QString endDay;
    SliceGroups groups;

    bool operator==(const SliceSelection&) const = default;

    static int days(Preset preset);
    static SliceSelection initial(const QString& today, const HealthDayPlan& plan);
    // Builds a selection from a preset, while the const overload below goes the other way and
    // finds the preset of an existing one.
    static SliceSelection preset(Preset preset, const QString& today, SliceGroups groups, const HealthDayPlan& plan);
    std::optional<Preset> preset(const QString& today, const HealthDayPlan& plan) const;
    std::optional<Problem> problem(const QString& today, const HealthDayPlan& plan) const;
    qint64 dayCount(const HealthDayPlan& plan) const;
    // Comparing texts equals comparing dates only because year, month and day are zero-padded and
    // in that order.
    bool contains(const QString& day) const { return startDay <= day && day <= endDay; }
    bool endsToday(const QString& today) const { return endDay == today; }
    HealthDayPlan::Interval readWindow(const HealthDayPlan& plan) const { return plan.readWindow({startDay, endDay}); }

    // A day text that reads back as itself, such as 2025-02-28 (not 2025-2-28 or 2025-02-30).
    static bool isValidDay(const QString& day, const HealthDayPlan& plan);

    JSONValue encode() const;
    static SliceSelection decode(const JSONValue& value);
};

// These texts appear in quick share links, so renaming one changes which links are understood.
template <> struct RawTexts<SliceSelection::Preset> {
    static constexpr std::array<std::pair<SliceSelection::Preset, std::u16string_view>, 4> table{{
        {SliceSelection::Preset::week, u"week"},
        {SliceSelection::Preset::fourWeeks, u"fourWeeks"},
        {SliceSelection::Preset::threeMonths, u"threeMonths"},
        {SliceSelection::Preset::twelveMonths, u"twelveMonths"},
    }};
};

} // namespace DodiZavudiKit

/*
 * Checks the data behind a training calendar: a level for each marked day, the range the calendar
 * covers, a run of days and the current day. Days pass between these as year-month-day text. Today
 * is worked out from an instant and a time zone, and bounds takes such a day as its upper limit.
 */
#include "DodiZavudiKit/Layout/PhoneTrainingCalendar.h"

#include "TestSupport/QtPrinters.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

namespace {

// Returns an optional so that cells can stand beside empty places in a week.
std::optional<HeatmapCell> calendarCell(const QString& day, qint64 level)
{
    HeatmapCell c;
    c.day = day;
    c.level = level;
    return c;
}

} // namespace

// Level 9 is cut to 4. A workout day gets 2 when its cell has level 0 or is missing, but a level
// already there stays: 2024-03-02 keeps 3.
TEST(PhoneTrainingCalendarTest, LevelsAreCappedAndWorkoutDaysWithoutOneGetTwo)
{
    const QList<QList<std::optional<HeatmapCell>>> weeks = {
        {std::nullopt, calendarCell(u"2024-03-01"_s, 9), calendarCell(u"2024-03-02"_s, 3),
         calendarCell(u"2024-03-03"_s, 0)},
        {calendarCell(u"2024-03-04"_s, 1), calendarCell(u"2024-03-04"_s, 2),
         std::nullopt}, // a later calendarCell of a day wins
    };
    const QList<QString> workoutDays = {u"2024-03-02"_s, u"2024-03-03"_s, u"2024-03-09"_s};
    const QHash<QString, qint64> expected = {
        {u"2024-03-01"_s, 4}, {u"2024-03-02"_s, 3}, // a workout day keeps the level of its calendarCell
        {u"2024-03-03"_s, 2},                       // level 0 counts as none
        {u"2024-03-04"_s, 2}, {u"2024-03-09"_s, 2}, // no calendarCell at all
    };
    EXPECT_EQ(PhoneTrainingCalendar::levels(weeks, workoutDays), expected);
    // A level 0 without a workout leaves the day out of the result, not stored as 0.
    EXPECT_TRUE(PhoneTrainingCalendar::levels({{calendarCell(u"2024-03-05"_s, 0)}}, {}).isEmpty());
}

// 2024-04-01 lies after today and is ignored. If that leaves no day, there are no bounds.
TEST(PhoneTrainingCalendarTest, BoundsRunFromTheEarliestDayNotAfterToday)
{
    using Bounds = PhoneTrainingCalendar::Bounds;
    EXPECT_EQ(PhoneTrainingCalendar::bounds({u"2024-03-05"_s, u"2024-02-10"_s, u"2023-12-31"_s, u"2024-04-01"_s},
                                            u"2024-03-05"_s),
              (Bounds{u"2023-12-31"_s, u"2024-03-05"_s}));
    EXPECT_EQ(PhoneTrainingCalendar::bounds({u"2024-03-06"_s}, u"2024-03-05"_s), std::nullopt);
    EXPECT_EQ(PhoneTrainingCalendar::bounds({}, u"2024-03-05"_s), std::nullopt);
}

// The given day is included in the count, so 3 days up to 2024-03-01 begin on 2024-02-28, through
// the leap day. Day text is read loosely here: 2024-3-1 is accepted and comes back with zeros, but
// three numbers forming a real date must remain.
TEST(PhoneTrainingCalendarTest, DaysEndAtTheGivenDayOldestFirst)
{
    const struct {
        QString day;
        qint64 count;
        QList<QString> days;
    } cases[] = {
        {u"2024-03-01"_s, 3, {u"2024-02-28"_s, u"2024-02-29"_s, u"2024-03-01"_s}},
        {u"2025-01-01"_s, 2, {u"2024-12-31"_s, u"2025-01-01"_s}},
        {u"2024-3-1"_s, 1, {u"2024-03-01"_s}},
        {u"2024-03-01"_s, 0, {}},
        {u"2024-03-01"_s, -2, {}},
        {u"2024-03"_s, 3, {}},
        {u"2024-02-30"_s, 3, {}},                   // no such date
        {u"2024-xx-03-01"_s, 1, {u"2024-03-01"_s}}, // pieces that are not numbers are dropped
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhoneTrainingCalendar::days(c.day, c.count), c.days) << c.day.toStdString() << " " << c.count;
}

// Summer time began in Berlin that same morning, so 22:30 UTC is 00:30 on April 1 there; with the
// winter offset it would still be March 31. Los Angeles is at 15:30.
TEST(PhoneTrainingCalendarTest, TodayIsTheDayInTheGivenTimeZone)
{
    const QDateTime instant(QDate(2024, 3, 31), QTime(22, 30), QTimeZone::utc());
    EXPECT_EQ(PhoneTrainingCalendar::today(instant, QTimeZone("UTC")), u"2024-03-31"_s);
    EXPECT_EQ(PhoneTrainingCalendar::today(instant, QTimeZone("Europe/Berlin")), u"2024-04-01"_s);
    EXPECT_EQ(PhoneTrainingCalendar::today(instant, QTimeZone("America/Los_Angeles")), u"2024-03-31"_s);
}

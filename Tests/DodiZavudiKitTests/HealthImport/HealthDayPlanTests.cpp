/*
 * Pins down the calendar arithmetic that decides which days an import reads and in which order.
 * Days travel as year-month-day strings and become instants only through the plan's time zone, so
 * several tests repeat the same expectations in zones with different clock changes. The later
 * tests build on the earlier rules: day steps give runs of days, runs give chunks, and chunks give
 * the read window and the full first import.
 */
#include "DodiZavudiKit/HealthImport/HealthDayPlan.h"

#include "HealthTestZones.h"
#include "TestSupport/QtPrinters.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace HealthTestZones;
using namespace Qt::StringLiterals;

namespace {

QSet<QString> set(std::initializer_list<QString> days) { return QSet<QString>(days); }

HealthSampleSnapshot sample(const QString& type, QDateTime start, QDateTime end)
{
    // Only the type and the two times vary between cases; source, value and unit are fillers.
    return {type, u"Phone"_s, std::move(start), std::move(end), 1.0, u"count"_s, std::nullopt};
}

const QTimeZone zones[] = {QTimeZone::utc(), berlin(), stJohns()};

} // namespace

TEST(HealthDayPlan, DayOfAnInstantDependsOnTheZone)
{
    // Berlin is at UTC+1 on this date, so 23:30 there is 22:30 UTC and already 07:30 on 8 March in
    // Tokyo.
    const QDateTime lateEvening = local(berlin(), 2025, 3, 7, 23, 30);
    EXPECT_EQ(HealthDayPlan(berlin()).day(lateEvening), u"2025-03-07"_s);
    EXPECT_EQ(HealthDayPlan(QTimeZone("Asia/Tokyo")).day(lateEvening), u"2025-03-08"_s);
}

TEST(HealthDayPlan, StartParsesThreeNumbersOnly)
{
    const HealthDayPlan plan(stJohns());
    EXPECT_EQ(plan.start(u"2025-3-7"_s), local(stJohns(), 2025, 3, 7));
    // Too few parts, too many parts, a part that is no number, and a month that does not exist.
    // Such a day has no start, and adding to it hands the text back unchanged.
    for (const QString& bad : {u"2025-03"_s, u"2025-03-07-1"_s, u"2025-xx-07"_s, u"2025-13-01"_s}) {
        EXPECT_EQ(plan.start(bad), std::nullopt) << bad.toStdString();
        EXPECT_EQ(plan.adding(1, bad), bad);
    }
}

TEST(HealthDayPlan, AddingWalksCalendarDaysAcrossClockChanges)
{
    // Covers a leap day, a year's end and days that last 23 or 25 hours. From 2025-03-29, two days
    // on must be 2025-03-31 although Berlin loses an hour on the 30th, so adding multiples of 24
    // hours would not be a sound replacement.
    const std::tuple<QString, int, QString> cases[] = {
        {u"2024-02-28"_s, 1, u"2024-02-29"_s},  {u"2024-02-29"_s, 1, u"2024-03-01"_s},
        {u"2025-01-01"_s, -1, u"2024-12-31"_s}, {u"2025-03-29"_s, 2, u"2025-03-31"_s},
        {u"2025-10-27"_s, -2, u"2025-10-25"_s}, {u"2025-03-09"_s, 1, u"2025-03-10"_s},
        {u"2025-11-02"_s, -1, u"2025-11-01"_s},
    };
    for (const QTimeZone& zone : zones) {
        const HealthDayPlan plan(zone);
        for (const auto& [from, n, expected] : cases)
            EXPECT_EQ(plan.adding(n, from), expected) << zone.id().toStdString() << ' ' << from.toStdString();
    }
}

TEST(HealthDayPlan, DaysBackIsNewestFirst)
{
    const HealthDayPlan plan(berlin());
    // The given day counts as the first, so three days back from 2 March end on 28 February. Zero
    // and negative counts give an empty list.
    EXPECT_EQ(plan.daysBack(u"2025-03-02"_s, 3), (QStringList{u"2025-03-02"_s, u"2025-03-01"_s, u"2025-02-28"_s}));
    EXPECT_TRUE(plan.daysBack(u"2025-03-02"_s, 0).isEmpty());
    EXPECT_TRUE(plan.daysBack(u"2025-03-02"_s, -5).isEmpty());
    EXPECT_EQ(plan.deletionDays(u"2025-03-31"_s).size(), 30);
    EXPECT_EQ(plan.deletionDays(u"2025-03-31"_s).last(), u"2025-03-02"_s);
}

TEST(HealthDayPlan, ChunksAreRunsNewestRunFirst)
{
    const HealthDayPlan plan(berlin());
    // The gap on 4 March splits the days into two runs. The newer run comes first, but days inside
    // a run ascend.
    EXPECT_EQ(plan.chunks(set({u"2025-03-01"_s, u"2025-03-02"_s, u"2025-03-03"_s, u"2025-03-05"_s}), 7),
              (QList<QStringList>{{u"2025-03-05"_s}, {u"2025-03-01"_s, u"2025-03-02"_s, u"2025-03-03"_s}}));
    QSet<QString> ten;
    for (int d = 1; d <= 10; ++d)
        ten.insert(QString::asprintf("2025-03-%02d", d));
    // A run longer than the limit is cut from its newest end: ten days with a limit of 7 give 4 to
    // 10 March, then the remaining 1 to 3 March.
    const QList<QStringList> split = plan.chunks(ten, 7);
    ASSERT_EQ(split.size(), 2);
    EXPECT_EQ(split[0].first(), u"2025-03-04"_s);
    EXPECT_EQ(split[0].last(), u"2025-03-10"_s);
    EXPECT_EQ(split[1], (QStringList{u"2025-03-01"_s, u"2025-03-02"_s, u"2025-03-03"_s}));
    EXPECT_EQ(plan.chunks(set({u"2025-02-28"_s, u"2025-03-01"_s}), 7).size(), 1);
    EXPECT_EQ(plan.chunks(set({u"2025-02-28"_s, u"2025-03-01"_s}), 1).size(), 2);
    EXPECT_TRUE(plan.chunks({}, 7).isEmpty());
}

TEST(HealthDayPlan, ReadWindowAddsADayOnEachSide)
{
    for (const QTimeZone& zone : zones) {
        const HealthDayPlan plan(zone);
        // The days may come in any order. The earliest, 1 March, gives a start on 28 February; the
        // latest, 3 March, gives an end at the start of 5 March, so that all of 4 March is inside.
        const HealthDayPlan::Interval window = plan.readWindow({u"2025-03-03"_s, u"2025-03-01"_s});
        EXPECT_EQ(window.start, local(zone, 2025, 2, 28));
        EXPECT_EQ(window.end, local(zone, 2025, 3, 5));
    }
    const QDateTime now = utc(2025, 1, 1, 12);
    EXPECT_EQ(HealthDayPlan(berlin()).readWindow({}, now), (HealthDayPlan::Interval{now, now}));
}

TEST(HealthDayPlan, SamplesTouchDaysByTheirKind)
{
    const HealthDayPlan plan(berlin());
    const QString steps = u"HKQuantityTypeIdentifierStepCount"_s;
    const QString sleep = u"HKCategoryTypeIdentifierSleepAnalysis"_s;
    const QTimeZone z = berlin();
    // Steps belong to the days they overlap, and an end at midnight does not touch the new day; an
    // end before the start leaves the start day only. Body mass counts on the day it ends, water
    // on the day it starts. Sleep also takes in the day after its end, and heart rate touches no
    // day.
    const std::tuple<QString, QDateTime, QDateTime, QSet<QString>> cases[] = {
        {steps, local(z, 2025, 3, 1, 23, 30), local(z, 2025, 3, 2), set({u"2025-03-01"_s})},
        {steps, local(z, 2025, 3, 1, 23, 30), local(z, 2025, 3, 2, 0, 30), set({u"2025-03-01"_s, u"2025-03-02"_s})},
        {steps, local(z, 2025, 3, 2, 1), local(z, 2025, 3, 1, 1), set({u"2025-03-02"_s})},
        {u"HKQuantityTypeIdentifierBodyMass"_s, local(z, 2025, 3, 1, 23), local(z, 2025, 3, 2, 1),
         set({u"2025-03-02"_s})},
        {u"HKQuantityTypeIdentifierDietaryWater"_s, local(z, 2025, 3, 1, 23), local(z, 2025, 3, 2, 1),
         set({u"2025-03-01"_s})},
        {sleep, local(z, 2025, 3, 1, 23), local(z, 2025, 3, 2, 7),
         set({u"2025-03-01"_s, u"2025-03-02"_s, u"2025-03-03"_s})},
        {u"HKQuantityTypeIdentifierHeartRate"_s, local(z, 2025, 3, 1, 8), local(z, 2025, 3, 1, 9), {}},
    };
    for (const auto& [type, start, end, expected] : cases)
        EXPECT_EQ(plan.days(sample(type, start, end)), expected) << type.toStdString();

    HealthWorkoutSnapshot workout;
    workout.start = local(z, 2025, 3, 1, 23, 59);
    workout.end = local(z, 2025, 3, 2, 1);
    EXPECT_EQ(plan.days(workout), set({u"2025-03-01"_s}));
}

TEST(HealthDayPlan, FirstImportPlanHas105ChunksRecentFirst)
{
    for (const QTimeZone& zone : zones) {
        SCOPED_TRACE(zone.id().toStdString());
        const QList<QStringList> chunks = HealthDayPlan(zone).firstImportChunks(u"2025-03-31"_s, 90, 730);
        // The 90 recent days make 12 chunks of 7 and one of 6; the other 640 make 91 chunks of 7
        // and one of 3, hence 13 + 92 = 105. Recent and older days are chunked apart, which is why
        // chunk 12 stops at 1 January instead of taking a seventh day.
        ASSERT_EQ(chunks.size(), 105);
        EXPECT_EQ(chunks[0].first(), u"2025-03-25"_s);
        EXPECT_EQ(chunks[0].last(), u"2025-03-31"_s);
        EXPECT_EQ(chunks[12], (QStringList{u"2025-01-01"_s, u"2025-01-02"_s, u"2025-01-03"_s, u"2025-01-04"_s,
                                           u"2025-01-05"_s, u"2025-01-06"_s}));
        EXPECT_EQ(chunks[13].first(), u"2024-12-25"_s);
        EXPECT_EQ(chunks[13].last(), u"2024-12-31"_s);
        EXPECT_EQ(chunks.last(), (QStringList{u"2023-04-02"_s, u"2023-04-03"_s, u"2023-04-04"_s}));
        qsizetype total = 0;
        for (const QStringList& chunk : chunks)
            total += chunk.size();
        EXPECT_EQ(total, 730);
    }
}

/*
 * Checks the two-day choice and the time interval it stands for. A choice, a moment and a time
 * zone go in, and the local calendar day comes out as a start and an end. The cases sit around
 * midnight and clock changes, where counting back 24 hours would give the wrong day.
 */
#include "BramwickUICore/Family/LinkDayChoice.h"
#include "TestSupport/Zurich.h"

#include <gtest/gtest.h>

using namespace BramwickUICore;

namespace {

// The year is fixed at 2026 because the clock-change dates used below belong to that year.
QDateTime localAt(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), zurich);
}

TEST(LinkDayChoice, StepsBetweenTodayAndYesterdayOnly)
{
    EXPECT_EQ(previous(LinkDayChoice::today), LinkDayChoice::yesterday);
    EXPECT_EQ(previous(LinkDayChoice::yesterday), std::nullopt);
    EXPECT_EQ(next(LinkDayChoice::yesterday), LinkDayChoice::today);
    EXPECT_EQ(next(LinkDayChoice::today), std::nullopt);
    EXPECT_EQ(linkDayChoice("yesterday"), LinkDayChoice::yesterday);
    // Parsing is case-sensitive: a capital letter yields no choice.
    EXPECT_EQ(linkDayChoice("Today"), std::nullopt);
}

TEST(LinkDayChoice, IntervalRunsMidnightToMidnightAcrossDaylightSavingChanges)
{
    struct Case {
        LinkDayChoice day;
        QDateTime now;
        QDateTime start;
        qint64 hours;
    };
    const Case cases[] = {
        {LinkDayChoice::today, localAt(6, 10, 15, 30), localAt(6, 10, 0), 24},
        {LinkDayChoice::yesterday, localAt(6, 10, 0, 1), localAt(6, 9, 0), 24},
        // Spring forward on 29 March, fall back on 25 October.
        {LinkDayChoice::today, localAt(3, 29, 12), localAt(3, 29, 0), 23},
        {LinkDayChoice::yesterday, localAt(3, 30, 8), localAt(3, 29, 0), 23},
        {LinkDayChoice::today, localAt(10, 25, 12), localAt(10, 25, 0), 25},
        {LinkDayChoice::yesterday, localAt(10, 26, 0, 30), localAt(10, 25, 0), 25},
    };
    for (const Case& c : cases) {
        const Platform::DateInterval day = interval(c.day, c.now, zurich);
        EXPECT_EQ(day.start, c.start) << c.now.toString(Qt::ISODate).toStdString();
        // The length is elapsed time, not wall-clock time: the spring day must give 23 * 3600 =
        // 82800 seconds and the autumn day 90000.
        EXPECT_EQ(day.seconds(), c.hours * 3600) << c.now.toString(Qt::ISODate).toStdString();
        // The end is converted first, so the check holds whichever zone the interval carries it
        // in.
        EXPECT_EQ(day.end.toTimeZone(zurich).time(), QTime(0, 0));
    }
}

TEST(LinkDayChoice, NowInAnotherZoneCountsInTheCalendarsZone)
{
    // 23:30 UTC on 9 June is already 10 June in Zurich.
    const QDateTime now(QDate(2026, 6, 9), QTime(23, 30), QTimeZone::utc());
    // QDateTime compares instants, so this passes only if the day was cut at Zurich's midnight,
    // 22:00 UTC on 9 June.
    EXPECT_EQ(interval(LinkDayChoice::today, now, zurich).start, localAt(6, 10, 0));
}

} // namespace

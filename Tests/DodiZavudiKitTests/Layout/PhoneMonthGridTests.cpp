/*
 * Checks the month page of a phone calendar: its leading blanks, its days as text, stepping to
 * other months and its title. A grid is made from a year and month or from a day's text, and both
 * ways give an empty result when no month can be named. Its key numbers months in one running
 * sequence, so neighbouring months differ by 1 even across a year's end.
 */
#include "DodiZavudiKit/Layout/PhoneMonthGrid.h"

#include "TestSupport/QtPrinters.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

// The blanks are the weekdays before the first, counted from Monday: 0 for a Monday, 3 for a
// Thursday, 6 for a Sunday.
TEST(PhoneMonthGridTest, AMonthStartsAfterItsBlanksOnAMondayBasedWeek)
{
    const struct {
        qint64 year;
        qint64 month;
        qint64 blanks;
        qsizetype days;
        QString last;
    } cases[] = {
        {2024, 4, 0, 30, u"2024-04-30"_s}, // begins on a Monday
        {2024, 9, 6, 30, u"2024-09-30"_s}, // begins on a Sunday
        {2024, 2, 3, 29, u"2024-02-29"_s}, // a leap year's February, begins on a Thursday
        {2023, 2, 2, 28, u"2023-02-28"_s}, {2025, 12, 0, 31, u"2025-12-31"_s},
    };
    for (const auto& c : cases) {
        const std::optional<PhoneMonthGrid> grid = PhoneMonthGrid::make(c.year, c.month);
        // Asserting stops the test before an empty result is read; the size is asserted below for
        // the same reason, ahead of first and last.
        ASSERT_TRUE(grid) << c.year << "-" << c.month;
        EXPECT_EQ(grid->leadingBlanks, c.blanks) << c.month;
        ASSERT_EQ(grid->days.size(), c.days);
        // The casts are needed because %d reads an int, while the year and month are 64-bit.
        EXPECT_EQ(grid->days.first(), QString::asprintf("%04d-%02d-01", int(c.year), int(c.month)));
        EXPECT_EQ(grid->days.last(), c.last);
        // April 2024 gives 2024 * 12 + 3 = 24291.
        EXPECT_EQ(grid->key(), c.year * 12 + c.month - 1);
    }
    EXPECT_FALSE(PhoneMonthGrid::make(2024, 0));
    EXPECT_FALSE(PhoneMonthGrid::make(2024, 13));
}

// Exactly three non-empty pieces are needed, so both 2024-02 and 2024-02-10-01 are refused.
TEST(PhoneMonthGridTest, ADayTextNamesItsMonthByItsFirstTwoPieces)
{
    const std::pair<QString, std::optional<qint64>> cases[] = {
        {u"2024-02-10"_s, 2024 * 12 + 1},
        {u"2024-02-xx"_s, 2024 * 12 + 1},   // the day piece is not read
        {u"2024--02--10"_s, 2024 * 12 + 1}, // empty pieces are dropped
        {u"2024-02"_s, std::nullopt},
        {u"2024-02-10-01"_s, std::nullopt},
        {u"year-02-10"_s, std::nullopt},
        {u"2024-13-10"_s, std::nullopt},
        {u""_s, std::nullopt},
    };
    for (const auto& [day, key] : cases) {
        const std::optional<PhoneMonthGrid> grid = PhoneMonthGrid::containing(day);
        EXPECT_EQ(grid ? std::optional(grid->key()) : std::nullopt, key) << day.toStdString();
    }
}

// December 2024 has key 24299, and 13 less is 24286, which is November 2023. The bounds work by
// month, not by day: a first day of 2023-11-30 still admits all of November.
TEST(PhoneMonthGridTest, ShiftingStaysWithinTheMonthsOfTheRange)
{
    const PhoneMonthGrid december = *PhoneMonthGrid::make(2024, 12);
    const struct {
        qint64 by;
        QString first;
        QString last;
        std::optional<std::pair<qint64, qint64>> month;
    } cases[] = {
        {1, u"2024-11-20"_s, u"2025-01-05"_s, std::pair<qint64, qint64>(2025, 1)}, // across the year
        {-1, u"2024-11-20"_s, u"2025-01-05"_s, std::pair<qint64, qint64>(2024, 11)},
        {-13, u"2023-11-30"_s, u"2025-01-05"_s, std::pair<qint64, qint64>(2023, 11)},
        {-1, u"2024-12-01"_s, u"2025-01-05"_s, std::nullopt}, // before the first day's month
        {2, u"2024-11-20"_s, u"2025-01-05"_s, std::nullopt},  // after the last day's month
        {0, u"2024-12"_s, u"2025-01-05"_s, std::nullopt},     // a bound that names no month
    };
    for (const auto& c : cases) {
        const std::optional<PhoneMonthGrid> shifted = december.shifted(c.by, c.first, c.last);
        EXPECT_EQ(shifted ? std::optional(std::pair(shifted->year, shifted->month)) : std::nullopt, c.month) << c.by;
        if (shifted) {
            // A shifted grid must equal a newly made one, so its blanks and days can't be left
            // over from December.
            EXPECT_EQ(shifted, PhoneMonthGrid::make(shifted->year, shifted->month));
        }
    }
}

TEST(PhoneMonthGridTest, TheTitleIsTheStandAloneMonthNameWithTheYear)
{
    const PhoneMonthGrid february = *PhoneMonthGrid::make(2024, 2);
    EXPECT_EQ(february.title(QLocale(u"en_US"_s)), u"February 2024"_s);
    EXPECT_EQ(february.title(QLocale(u"de_DE"_s)), u"Februar 2024"_s);
    // Languages that inflect month names use the nominative form here, not the one of a full date.
    const QString russian = february.title(QLocale(u"ru_RU"_s));
    // Only the start is compared, since a locale may put more text after the year.
    EXPECT_TRUE(russian.startsWith(u"февраль 2024"_s)) << russian.toStdString();
    // The order follows the locale too: Japanese puts the year first.
    const QString japanese = february.title(QLocale(u"ja_JP"_s));
    EXPECT_TRUE(japanese.startsWith(u"2024年"_s)) << japanese.toStdString();
}

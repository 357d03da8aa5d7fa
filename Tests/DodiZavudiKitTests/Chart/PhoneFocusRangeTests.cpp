/*
 * Checks how a number of days maps to the nearest phone range, and the ranges' raw names, label
 * keys and single-day rule.
 */
#include "DodiZavudiKit/Chart/PhoneFocusRange.h"

#include <gtest/gtest.h>

#include <limits>

using namespace DodiZavudiKit;
using Range = PhoneFocusRange;

TEST(PhoneFocusRangeTest, NearestRangeTiesGoToTheShorter)
{
    // The limits fit ranges of 7, 14, 30, 180 and 365 days. 22 lies midway between 14 and 30 and
    // goes to the shorter; 272.5 is the last midpoint, so 273 is a year. Zero and below also mean
    // a year, not a week.
    const struct {
        qint64 days;
        Range range;
    } cases[] = {
        {std::numeric_limits<qint64>::min(), Range::year},
        {0, Range::year},
        {1, Range::week},
        {10, Range::week},
        {11, Range::twoWeeks},
        {22, Range::twoWeeks},
        {23, Range::month},
        {105, Range::month},
        {106, Range::halfYear},
        {272, Range::halfYear},
        {273, Range::year},
        {std::numeric_limits<qint64>::max(), Range::year},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhoneFocusRanges::nearest(c.days), c.range) << c.days;
    EXPECT_EQ(fromRaw<Range>(QStringLiteral("twoWeeks")), Range::twoWeeks);
    EXPECT_EQ(fromRaw<Range>(QStringLiteral("TwoWeeks")), std::nullopt);
    EXPECT_EQ(PhoneFocusRanges::labelKey(Range::halfYear), QStringLiteral("ios.range.6m"));
    EXPECT_TRUE(PhoneFocusRanges::hasSingleDays(Range::month));
    EXPECT_FALSE(PhoneFocusRanges::hasSingleDays(Range::halfYear));
}

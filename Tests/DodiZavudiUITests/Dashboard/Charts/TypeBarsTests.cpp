/*
 * Pins down how a ratio becomes a bar's filled share and how wrapping labels add to the list's
 * height.
 */
#include "DodiZavudiUI/Dashboard/Charts/TypeBars.h"

#include <gtest/gtest.h>

#include <limits>

using DodiZavudiUI::TypeBars;

TEST(TypeBarsTest, FillInWholePercentAtLeastSix)
{
    struct Case {
        double ratio;
        double fraction;
    };
    // Halves round up, so 0.125 gives 0.13 and 0.065 gives 0.07. NaN and infinity land on the 0.06
    // floor too, so infinity is not a full bar.
    const Case cases[] = {
        {0, 0.06},
        {-1, 0.06},
        {0.065, 0.07},
        {0.064, 0.06},
        {0.125, 0.13},
        {0.5, 0.5},
        {1, 1},
        {std::numeric_limits<double>::quiet_NaN(), 0.06},
        {std::numeric_limits<double>::infinity(), 0.06},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TypeBars::fillFraction(c.ratio), c.fraction) << c.ratio;
}

TEST(TypeBarsTest, RowsGrowWithWrappingLabels)
{
    const TypeBars empty({});
    // 14.4 rounds up to a whole 15.
    EXPECT_EQ(empty.heightForWidth(300), 15); // the 14.4-point top space
    const TypeBars one({{"Run", "2 h", 0.5, "#f97316"}});
    const TypeBars wrapped({{"A very long label that cannot fit in its column at all", "2 h", 0.5, "#f97316"}});
    EXPECT_GT(wrapped.heightForWidth(300), one.heightForWidth(300));
}

/*
 * Exercises the number helpers behind the charts: rounding into an integer range, axis tops, grid
 * columns, colour mixing, fractions, pointer lookup and label padding. Most cases concern limits
 * and non-finite input, because these functions have to return something drawable for NaN and
 * infinity. The axis top tests build on one another: the multi-line and secondary tops give the
 * same 1, 2, 5 steps as `niceTop`, but treat infinite samples differently.
 */
#include "BramwickUICore/Geometry/ChartMath.h"
#include "GeometryTestValues.h"

#include <gtest/gtest.h>

#include <limits>

using namespace BramwickUICore;
using R = ChartMath::Rounding;

namespace {

TEST(ChartMathClampedInt, EachRoundingRuleAtHalvesAndLimits)
{
    struct Case {
        qreal value;
        R rule;
        int expected;
    };
    // Results are limited to 0..10, which hides some of the rounding: -0.5 away from zero is -1
    // and ends at 0, and 10.5 up is 11 and ends at 10. NaN gives the lower limit. 1e300 does not
    // fit an int, and converting it before limiting would be undefined behaviour.
    const Case cases[] = {
        {2.5, R::toNearestOrAwayFromZero, 3},
        {2.5, R::toNearestOrEven, 2},
        {2.5, R::up, 3},
        {2.5, R::down, 2},
        {2.5, R::towardZero, 2},
        {2.5, R::awayFromZero, 3},
        {3.5, R::toNearestOrEven, 4},
        {2.4, R::up, 3},
        {2.6, R::down, 2},
        {0.5, R::toNearestOrAwayFromZero, 1},
        {0.5, R::toNearestOrEven, 0},
        {0.5, R::towardZero, 0},
        {0.5, R::awayFromZero, 1},
        {0.5, R::down, 0},
        {0.5, R::up, 1},
        {-0.5, R::toNearestOrAwayFromZero, 0},
        {-0.5, R::awayFromZero, 0},
        {-0.5, R::up, 0},
        {9.5, R::toNearestOrEven, 10},
        {10.5, R::up, 10},
        {inf, R::down, 10},
        {-inf, R::up, 0},
        {nan, R::up, 0},
        {1e300, R::towardZero, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChartMath::clampedInt(c.value, 0, 10, c.rule), c.expected) << c.value << " rule " << int(c.rule);
    // The range reaches below zero here, so the rounding of negative halves becomes visible.
    EXPECT_EQ(ChartMath::clampedInt(-3.5, -10, 10, R::toNearestOrEven), -4);
    EXPECT_EQ(ChartMath::clampedInt(-2.5, -10, 10, R::awayFromZero), -3);
    EXPECT_EQ(ChartMath::clampedInt(5, 7, 3, R::down), 7) << "hi below lo gives lo";
}

TEST(ChartMathNiceTop, OneTwoFiveTimesAPowerOfTen)
{
    struct Case {
        qreal value, floor, expected;
    };
    // The top is the smallest 1, 2 or 5 times a power of ten that reaches both value and floor: 37
    // gives 50, 50 stays and 51 gives 100. An infinite value is replaced by the floor, so floor 3
    // gives 5. With nothing above zero the result is 0, which callers have to expect as a divisor.
    const Case cases[] = {
        {0.7, 0, 1}, {37, 0, 50}, {50, 0, 50},  {51, 0, 100},  {120, 0, 200},   {2001, 0, 5000},
        {0.3, 1, 1}, {1, 1, 1},   {0, 0, 0},    {inf, 3, 5},   {1, 0, 1},       {10, 0, 10},
        {nan, 0, 0}, {-4, 0, 0},  {7.3, 1, 10}, {123, 1, 200}, {0.03, 0, 0.05},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ChartMath::niceTop(c.value, c.floor), c.expected) << c.value << " floor " << c.floor;
}

TEST(ChartMathGrid, ColumnsAndColumnWidths)
{
    // (800 + 16) / (240 + 16) is 3.19, so 3 columns fit; the fourth argument caps that at 2 in the
    // next line. An unusable minimum width gives the cap itself.
    EXPECT_EQ(ChartMath::gridColumns(800, 240, 16, 5, std::nullopt), 3);
    EXPECT_EQ(ChartMath::gridColumns(800, 240, 16, 2, std::nullopt), 2);
    EXPECT_EQ(ChartMath::gridColumns(800, 240, 16, 5, 0), 1);
    EXPECT_EQ(ChartMath::gridColumns(800, nan, 16, 5, std::nullopt), 5);

    EXPECT_DOUBLE_EQ(ChartMath::columnWidth(800, 3, 16), 256);
    // Dividing by one, the formula still subtracts (0 - 1) gaps of 16, which adds 16 to the 800.
    EXPECT_DOUBLE_EQ(ChartMath::columnWidth(800, 0, 16), 816) << "no columns divide by one";
    EXPECT_DOUBLE_EQ(ChartMath::columnWidth(800, 1, 16), 800);
    EXPECT_DOUBLE_EQ(ChartMath::columnWidth(20, 3, 16), 0) << "negative widths end at 0";
    EXPECT_DOUBLE_EQ(ChartMath::columnWidth(nan, 3, 16), 0);
}

TEST(ChartMathColour, ChannelsAndMixes)
{
    using C = std::array<qreal, 3>;
    EXPECT_EQ(ChartMath::hexChannels("ABCDEF"), (C{171, 205, 239}));
    EXPECT_EQ(ChartMath::hexChannels("#0f766e"), (C{15, 118, 110}));
    // One leading # is optional and exactly six hex digits must follow; anything else reads as
    // black.
    EXPECT_EQ(ChartMath::hexChannels("#abcde"), (C{0, 0, 0}));
    EXPECT_EQ(ChartMath::hexChannels("##abcdef"), (C{0, 0, 0}));
    EXPECT_EQ(ChartMath::hexChannels("#+1abcd"), (C{0, 0, 0})) << "a sign is not a digit";
    EXPECT_EQ(ChartMath::hexChannels("#abcdeg"), (C{0, 0, 0}));

    // Halfway is 127.5, which rounds to 128, or 80 in hex.
    EXPECT_EQ(ChartMath::mixHex("#000000", "#ffffff", 0.5), "#808080");
    // With an amount of 0 the second colour has no influence, even when it cannot be read. The
    // result is rewritten in lower case with a leading #.
    EXPECT_EQ(ChartMath::mixHex("0F766E", "not a colour", 0), "#0f766e");
    EXPECT_EQ(ChartMath::mixHex("#000000", "#ffffff", 7), "#ffffff");
    // The amount is limited to 0..1, and NaN counts as 0, so the first colour comes back.
    EXPECT_EQ(ChartMath::mixHex("#000000", "#ffffff", nan), "#000000");
    EXPECT_EQ(ChartMath::mixHex("#102030", "#203040", -1), "#102030");
}

TEST(ChartMathFraction, ClampedAndGuarded)
{
    EXPECT_DOUBLE_EQ(ChartMath::fraction(5, 0, 10), 0.5);
    EXPECT_DOUBLE_EQ(ChartMath::fraction(15, 0, 10), 1);
    EXPECT_DOUBLE_EQ(ChartMath::fraction(-5, 0, 10), 0);
    // An empty range would divide by zero, so it gives 0.
    EXPECT_DOUBLE_EQ(ChartMath::fraction(5, 10, 10), 0);
    // Infinity is not treated as a very large value: 15 is limited to 1, but infinity gives 0.
    EXPECT_DOUBLE_EQ(ChartMath::fraction(inf, 0, 10), 0);
    EXPECT_DOUBLE_EQ(ChartMath::fraction(5, nan, 10), 0);
}

TEST(ChartMathNearestIndex, SampleUnderThePointer)
{
    struct Case {
        qreal x;
        qsizetype count;
        qreal width;
        std::optional<int> expected;
    };
    // With 10 of padding on both sides, ten samples spread over 80 and lie 80 / 9 = 8.89 apart.
    // The change from 0 to 1 is half a step past the padding, at 14.44, so 14.4 and 14.5 fall on
    // different sides. A width of 20 leaves no plot and gives 0, and without samples there is no
    // index.
    const Case cases[] = {
        {10, 10, 100, 0},  {14.4, 10, 100, 0}, {14.5, 10, 100, 1}, {95, 10, 100, 9},
        {-50, 10, 100, 0}, {1e9, 10, 100, 9},  {nan, 10, 100, 0},  {50, 0, 100, std::nullopt},
        {50, 1, 100, 0},   {50, 10, 20, 0},    {inf, 10, 100, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChartMath::nearestIndex(c.x, c.count, c.width, 10, 10), c.expected) << c.x << " of " << c.count;
}

TEST(ChartMathTops, MultiLineAndSecondary)
{
    using S = ChartMath::Samples;
    EXPECT_DOUBLE_EQ(ChartMath::multiLineTop({S{1, std::nullopt, 7.3}}, std::nullopt, std::nullopt), 10);
    // The separate second series counts too: its 123 exceeds 12 and gives 200, while the NaN is
    // skipped.
    EXPECT_DOUBLE_EQ(ChartMath::multiLineTop({S{12}, S{nan, 3}}, S{123}, std::nullopt), 200);
    // A given top is used as it is, even though the data reach 123.
    EXPECT_DOUBLE_EQ(ChartMath::multiLineTop({S{123}}, std::nullopt, 50), 50);
    EXPECT_DOUBLE_EQ(ChartMath::multiLineTop({}, std::nullopt, std::nullopt), 1);
    EXPECT_DOUBLE_EQ(ChartMath::multiLineTop({S{-4, -2}}, std::nullopt, std::nullopt), 1);
    EXPECT_DOUBLE_EQ(ChartMath::multiLineTop({S{40, inf}}, std::nullopt, std::nullopt), 1)
        << "an infinite value falls back to the floor";

    EXPECT_DOUBLE_EQ(ChartMath::secondaryTop({std::nullopt, -3}), 1);
    // The fallback of 1 is not a minimum: a positive 0.3 gives 0.5.
    EXPECT_DOUBLE_EQ(ChartMath::secondaryTop({0.3}), 0.5);
    // Infinite samples are skipped here and 37 decides, whereas in `multiLineTop` one infinite
    // sample discards the 40 beside it.
    EXPECT_DOUBLE_EQ(ChartMath::secondaryTop({inf, 37, nan}), 50);
    EXPECT_DOUBLE_EQ(ChartMath::secondaryTop({}), 1);
}

TEST(ChartMathAxisPadLeft, WidestLabelOrTheMinimum)
{
    // Returns the listed widths one call after another and ignores the value passed in. The
    // counter lives in the lambda, so a list has to cover as many calls as are made.
    const auto widths = [](QList<qreal> list) { return [list, i = 0](qreal) mutable { return list[i++]; }; };
    EXPECT_DOUBLE_EQ(ChartMath::axisPadLeft(100, widths({20, 31.2, 28})), 44);
    // 40.1 rounds up to 41 and gains 10, which gives 51. The same sum for 31.2 is 42, below the
    // minimum of 44 that the previous line expects.
    EXPECT_DOUBLE_EQ(ChartMath::axisPadLeft(100, widths({20, 40.1, 28})), 51);
    QList<qreal> asked;
    ChartMath::axisPadLeft(80, [&](qreal v) {
        asked.append(v);
        return 0.0;
    });
    // Measured are the labels at zero, half the top and the top, in that order.
    EXPECT_EQ(asked, (QList<qreal>{0, 40, 80}));
}

TEST(ChartMathLevel, ThreeSteps)
{
    // Both thresholds belong to the upper step, and NaN stays in the lowest.
    EXPECT_EQ(ChartMath::level(1, 5, 10), 0);
    EXPECT_EQ(ChartMath::level(5, 5, 10), 1);
    EXPECT_EQ(ChartMath::level(10, 5, 10), 2);
    EXPECT_EQ(ChartMath::level(nan, 5, 10), 0);
}

} // namespace

/*
 * Checks the arithmetic behind meters, tips, reading columns, tables, the logo and the background
 * glows. Each function takes plain sizes and numbers and returns plain geometry, so no widget is
 * needed. Many cases sit at the limits: empty sizes, fractions outside 0 to 1, non-finite numbers
 * and lists of the wrong length.
 */
#include "BramwickUICore/Geometry/BWTableMath.h"
#include "BramwickUICore/Geometry/LogoGeometry.h"
#include "BramwickUICore/Geometry/MeterMath.h"
#include "BramwickUICore/Geometry/ReadingColumn.h"
#include "BramwickUICore/Geometry/TipPosition.h"
#include "BramwickUICore/Geometry/WashGeometry.h"

#include <gtest/gtest.h>

#include <limits>

using namespace BramwickUICore;

namespace {

TEST(MeterMath, FillIsAtLeastACircleAndClampsTheFraction)
{
    struct Case {
        double width, height, fraction, fill;
    };
    // The fill is never narrower than the bar is high, so 0 gives 6 rather than nothing. Infinity
    // counts as no value and also gives 6, whereas the finite 1.5 is clamped to the full 200.
    const Case cases[] = {
        {200, 6, 0.5, 100},
        {200, 6, 0, 6},
        {200, 6, 1.5, 200},
        {200, 6, -0.5, 6},
        {200, 6, std::numeric_limits<double>::quiet_NaN(), 6},
        {200, 6, std::numeric_limits<double>::infinity(), 6},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(MeterMath::fillWidth(c.width, c.height, c.fraction), c.fill) << c.fraction;
}

TEST(MeterMath, PercentRoundsHalvesAwayFromZeroAndNeverConvertsANonFiniteValue)
{
    // 0.125 is exact in binary, so it truly tests the half: 12.5 becomes 13. The result for -0.004
    // must lose its minus sign, and 1e307 is finite but overflows once multiplied by 100, so it
    // reads as 0.
    const std::pair<double, const char*> cases[] = {
        {0.426, "43 %"},
        {0.995, "100 %"},
        {0.125, "13 %"},
        {0.0, "0 %"},
        {1.5, "150 %"},
        {-0.125, "-13 %"},
        {-0.004, "0 %"},
        {std::numeric_limits<double>::quiet_NaN(), "0 %"},
        {std::numeric_limits<double>::infinity(), "0 %"},
        {-std::numeric_limits<double>::infinity(), "0 %"},
        {1e307, "0 %"},
    };
    for (const auto& [fraction, text] : cases)
        EXPECT_EQ(MeterMath::accessibilityValue(fraction), QString::fromUtf8(text)) << fraction;
}

TEST(TipPosition, WorkedExamples)
{
    const QSizeF area(600, 300);
    // The tip starts 14 to the right of the point and 70 above it: 100 + 14 and 200 - 70.
    EXPECT_EQ(tipPosition(area, {100, 200}, 170), QPointF(114, 130));
    // 514 would run past the right edge, so x stops at 600 - 170 = 430.
    EXPECT_EQ(tipPosition(area, {500, 200}, 170), QPointF(430, 130));
    EXPECT_EQ(tipPosition(area, {20, 40}, 170), QPointF(34, 8));
    // The tip is wider than the area, so the right limit is 150 - 170 = -20. The left margin of 8
    // must win over it.
    EXPECT_EQ(tipPosition(QSizeF(150, 300), {10, 100}, 170), QPointF(8, 30));
    // The bottom edge never pushes the tip up.
    EXPECT_EQ(tipPosition(area, {100, 400}, 170), QPointF(114, 330));
}

TEST(ReadingColumn, ShrinksInNarrowWindowsAndCentresInWideOnes)
{
    // A narrow window keeps 28 on each side: 500 - 56 = 444.
    EXPECT_EQ(ReadingColumn::contentRect(QRectF(0, 0, 500, 10), 600), QRectF(28, 0, 444, 10));
    EXPECT_EQ(ReadingColumn::contentRect(QRectF(0, 0, 1000, 10), 600), QRectF(200, 0, 600, 10));
    // 40 - 56 is negative, and the width must stop at 0.
    EXPECT_EQ(ReadingColumn::contentRect(QRectF(0, 0, 40, 10), 600).width(), 0);
}

TEST(BWTableMath, SharesTheWidthByWeight)
{
    EXPECT_EQ(BWTableMath::columnWidths({1, 1, 1, 1}, 4, 400), (QList<qreal>{100, 100, 100, 100}));
    EXPECT_EQ(BWTableMath::columnWidths({2, 1, 1}, 3, 400), (QList<qreal>{200, 100, 100}));
    // Weights adding up to less than 1 are not stretched to fill the table: 0.5 of 400 is 200, and
    // a quarter of the width stays free.
    EXPECT_EQ(BWTableMath::columnWidths({0.5, 0.25}, 2, 400), (QList<qreal>{200, 100}));
    // Weights beyond the headers still count; a missing weight is an empty column, never a read past the end.
    EXPECT_EQ(BWTableMath::columnWidths({1, 1, 2}, 2, 400), (QList<qreal>{100, 100}));
    EXPECT_EQ(BWTableMath::columnWidths({2}, 3, 400), (QList<qreal>{400, 0, 0}));
    EXPECT_EQ(BWTableMath::minimumHeight(0), 26);
    EXPECT_EQ(BWTableMath::minimumHeight(3), 116);
}

TEST(LogoGeometry, ScalesTheFortyUnitGrid)
{
    const qreal side = LogoGeometry::side(QSizeF(100, 60));
    // The shorter edge sets the side, so the logo stays square.
    EXPECT_EQ(side, 60);
    EXPECT_EQ(LogoGeometry::cornerRadius(side), 15);
    EXPECT_EQ(LogoGeometry::lineWidth(side), 4.5);
    const QPainterPath path = LogoGeometry::strokePath(QRectF(0, 0, 40, 40));
    EXPECT_EQ(path.elementAt(0), QPointF(9, 12));
    EXPECT_EQ(path.currentPosition(), QPointF(31, 19));
    // The side is 80, so the grid doubles: 10 + 2 * 9 = 28 and 10 + 2 * 12 = 34. The spare height
    // stays below, as the drawing starts at the rectangle's top left corner.
    EXPECT_EQ(LogoGeometry::strokePath(QRectF(10, 10, 80, 120)).elementAt(0), QPointF(28, 34));
}

TEST(WashGeometry, GlowRadiiNeverFallBelowOnePoint)
{
    const auto zero = WashGeometry::glows(QSizeF(0, 0));
    ASSERT_EQ(zero.size(), 3);
    for (const auto& glow : zero) {
        EXPECT_EQ(glow.rx, 1);
        EXPECT_EQ(glow.ry, 1);
    }
    const auto window = WashGeometry::glows(QSizeF(1200, 820));
    // The first glow is centred on the top edge at 0.88 * 1200 = 1056.
    EXPECT_EQ(window.at(0).centre, QPointF(1056, 0));
    EXPECT_DOUBLE_EQ(window.at(1).ry, 0.42 * 820);
    EXPECT_EQ(window.at(2).role, WashGeometry::Role::glowC);
    EXPECT_EQ(window.at(2).stop, 0.72);
}

} // namespace

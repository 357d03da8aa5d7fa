/*
 * Checks the half-circle speedometer and the ring gauge against hand-worked positions. The
 * speedometer tests size a dial first and then pass it to speedometerNeedleEnd, while the ring
 * tests read shapes and texts from a finished drawing. Both gauges are also given fractions above
 * 1 and values that are not numbers.
 */
#include "BramwickUICore/Charts/GaugeGeometry.h"
#include "GeometryTestValues.h"

#include <gtest/gtest.h>

#include <limits>

using namespace BramwickUICore;

namespace {

void expectNear(QPointF actual, QPointF expected, const char* what)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
}

TEST(SpeedometerGeometry, DialSizes)
{
    const auto big = speedometerDial({200, 100});
    EXPECT_EQ(big.centre, QPointF(100, 96));
    EXPECT_DOUBLE_EQ(big.radius, 92);
    // The stroke is 0.14 of the radius here, 92 * 0.14 = 12.88. The small dial would get 3.08 by
    // that rule, so it shows the minimum of 6.
    EXPECT_DOUBLE_EQ(big.stroke, 12.88);
    const auto small = speedometerDial({60, 30});
    EXPECT_DOUBLE_EQ(small.radius, 22);
    EXPECT_DOUBLE_EQ(small.stroke, 6);
}

TEST(SpeedometerGeometry, NeedleFollowsTheClampedFraction)
{
    const auto dial = speedometerDial({200, 100});
    // The needle stops one stroke width short of the radius, at 79.12 points.
    const qreal length = 92 - 12.88;
    expectNear(speedometerNeedleEnd(dial, 0.5), {100, 96 - length}, "half points up");
    // Infinity counts as unusable and points left, unlike a finite value above 1, which is clamped
    // to the right end.
    for (const qreal empty : {-0.2, std::numeric_limits<qreal>::quiet_NaN(), std::numeric_limits<qreal>::infinity()})
        expectNear(speedometerNeedleEnd(dial, empty), {100 - length, 96}, "unusable points left");
    expectNear(speedometerNeedleEnd(dial, 1.7), {100 + length, 96}, "above 1 points right");
}

TEST(RingGaugeGeometry, InsetCircleAndClockwiseArc)
{
    const auto half = ringGaugeDrawing({0.5, teal, "50 %", std::nullopt, 10, teal}, {100, 100});
    ASSERT_GE(half.shapes.size(), 2);
    // Half of the 10-point stroke lies outside the path, hence the inset of 5.
    EXPECT_EQ(half.shapes[0].path.boundingRect(), QRectF(5, 5, 90, 90)) << "the stroke reaches the frame's edge";
    const QPainterPath progress = half.shapes[1].path;
    expectNear(progress.pointAtPercent(0), {50, 5}, "starts at twelve");
    expectNear(progress.pointAtPercent(1), {50, 95}, "half ends at six");
    EXPECT_GT(progress.pointAtPercent(0.5).x(), 50) << "clockwise: through three o'clock";

    const auto empty =
        ringGaugeDrawing({std::numeric_limits<qreal>::quiet_NaN(), teal, "–", std::nullopt, 10, teal}, {100, 100});
    EXPECT_EQ(empty.shapes.size(), 1) << "only the track";
    ASSERT_EQ(empty.texts.size(), 1);
    const auto full = ringGaugeDrawing({1.7, teal, "170 %", QStringLiteral("Ziel"), 10, teal}, {160, 100});
    // The 100-point square is centred in 160 points, so it starts at 30 and the path at 35.
    EXPECT_EQ(full.shapes[0].path.boundingRect(), QRectF(35, 5, 90, 90)) << "square in a wide frame";
    EXPECT_EQ(full.texts.size(), 2);
}

} // namespace

/*
 * Checks the small charts: smoothed curves, mini line, mini bars, the overlay of two periods and
 * the signed line. Each drawing function takes a spec and a size and returns shapes in a fixed
 * order, which the tests index directly. The helper anchors reduces a path to the points it passes
 * through, and allFinite guards against coordinates that are not finite. Unusable input such as
 * nan, infinity, empty lists and zero maxima is tried alongside the ordinary cases.
 */
#include "BramwickUICore/Charts/ChartCurves.h"
#include "BramwickUICore/Charts/SmallChartGeometry.h"
#include "GeometryTestValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace BramwickUICore;

namespace {

const DynamicColor grey = DynamicColor::fixed(QColor("#888888"));

// The points a path passes through: its moves and segment ends, without control points.
QList<QPointF> anchors(const QPainterPath& path)
{
    QList<QPointF> out;
    // Qt stores a cubic segment as three elements, so a path of one move and one curve has four
    // elements and yields two points.
    for (int i = 0; i < path.elementCount(); ++i) {
        if (path.elementAt(i).type == QPainterPath::CurveToElement)
            i += 2; // two control points, then the segment's end
        out.append(QPointF(path.elementAt(i)));
    }
    return out;
}

// Looks at control points too, which anchors leaves out.
bool allFinite(const ChartDrawing& d)
{
    for (const ChartShape& s : d.shapes)
        for (int i = 0; i < s.path.elementCount(); ++i)
            if (!std::isfinite(s.path.elementAt(i).x) || !std::isfinite(s.path.elementAt(i).y))
                return false;
    return true;
}

TEST(SmoothCurve, PassesThroughEveryPointWithMidpointControls)
{
    EXPECT_EQ(ChartCurves::smoothCurve({}).elementCount(), 0);
    const QPainterPath one = ChartCurves::smoothCurve({{3, 4}});
    ASSERT_EQ(one.elementCount(), 1);
    // A lone move leaves the path without any segment to stroke.
    EXPECT_TRUE(one.elementAt(0).isMoveTo());

    const QPainterPath two = ChartCurves::smoothCurve({{0, 10}, {20, 0}});
    ASSERT_EQ(two.elementCount(), 4);
    EXPECT_EQ(two.elementAt(1).type, QPainterPath::CurveToElement);
    // Both control points sit at the middle x, 10, and take the y of the nearer end, so the curve
    // leaves and arrives horizontally and does not overshoot between two points.
    EXPECT_EQ(QPointF(two.elementAt(1)), QPointF(10, 10));
    EXPECT_EQ(QPointF(two.elementAt(2)), QPointF(10, 0));
    EXPECT_EQ(QPointF(two.elementAt(3)), QPointF(20, 0));
}

TEST(MiniLineDrawing, InsetsAreaAndReference)
{
    const QSizeF size(100, 40);
    const auto line = miniLineDrawing({{0, 5, 10}, teal, std::nullopt, 2, std::nullopt, grey}, size);
    ASSERT_EQ(line.shapes.size(), 2) << "area then line";
    EXPECT_TRUE(line.shapes[0].gradient.has_value());
    EXPECT_NEAR(line.shapes[0].gradient->start.light.alphaF(), 0.38, 1e-3);
    EXPECT_EQ(line.shapes[0].gradient->end.light.alpha(), 0);
    // The line keeps 2 points clear above and below, so the values span y 38 to 2 and 5 of 10
    // lands at 38 - 18 = 20.
    EXPECT_EQ(anchors(line.shapes[1].path), (QList<QPointF>{{0, 38}, {50, 20}, {100, 2}}));
    EXPECT_DOUBLE_EQ(line.shapes[1].stroke->width, 2);
    EXPECT_EQ(line.shapes[0].path.boundingRect().bottom(), 40) << "the area reaches the canvas bottom";

    const auto flat = miniLineDrawing({{0, 0}, teal, std::nullopt, 2, std::nullopt, grey}, size);
    // A largest value of 0 must not be divided by; the line rests on the bottom inset.
    EXPECT_EQ(anchors(flat.shapes[1].path), (QList<QPointF>{{0, 38}, {100, 38}}));

    const auto clipped = miniLineDrawing({{5, 30}, teal, 10.0, 2, std::nullopt, grey}, size);
    EXPECT_EQ(anchors(clipped.shapes[1].path).last(), QPointF(100, 2)) << "above the ceiling sits on the top inset";

    // One value has no area to fill, so the reference moves up to index 1.
    const auto single = miniLineDrawing({{4}, teal, std::nullopt, 2, 9.0, grey}, size);
    ASSERT_EQ(single.shapes.size(), 2) << "a lone move, then the reference";
    EXPECT_FALSE(single.shapes[0].gradient.has_value());
    const ChartShape& reference = single.shapes[1];
    // The reference of 9 exceeds the value 4 and takes part in finding the largest value, so it is
    // drawn at the top inset.
    EXPECT_EQ(anchors(reference.path), (QList<QPointF>{{0, 2}, {100, 2}})) << "the reference sets the top";
    EXPECT_EQ(reference.stroke->dash, (QList<qreal>{5, 4}));
    EXPECT_EQ(reference.stroke->cap, Qt::FlatCap);

    for (const qreal bad : {nan, inf}) {
        const auto d = miniLineDrawing({{1, 2}, teal, std::nullopt, 2, bad, grey}, size);
        EXPECT_EQ(d.shapes.size(), 2) << "no reference line for " << bad;
    }
    // A ceiling of 0 is kept as given and not replaced by the largest value, so 1 and 9 both stay
    // on the bottom.
    const auto zeroCeiling = miniLineDrawing({{1, 9}, teal, 0.0, 2, std::nullopt, grey}, size);
    EXPECT_EQ(anchors(zeroCeiling.shapes[1].path), (QList<QPointF>{{0, 38}, {100, 38}}));
}

TEST(MiniBarsDrawing, StubsFullBarsAndHalfPointSlots)
{
    // A maximum of 0 gives no scale, so even the value 3 becomes a 1-point stub.
    const auto stubs = miniBarsDrawing({{3, -1, nan}, teal, 0}, {30, 20});
    ASSERT_EQ(stubs.shapes.size(), 3);
    for (const ChartShape& bar : stubs.shapes)
        EXPECT_DOUBLE_EQ(bar.path.boundingRect().height(), 1);

    const auto bars = miniBarsDrawing({{10, 5, 20, inf}, teal, 10}, {40, 20});
    const QRectF full = bars.shapes[0].path.boundingRect();
    // Four bars share 40 points, 10 each, with half a point left free on either side.
    EXPECT_EQ(full, QRectF(0.5, 0, 9, 20));
    EXPECT_DOUBLE_EQ(bars.shapes[1].path.boundingRect().top(), 10);
    // The value 20 is twice the maximum and is cut at the full height.
    EXPECT_DOUBLE_EQ(bars.shapes[2].path.boundingRect().height(), 20);
    EXPECT_DOUBLE_EQ(bars.shapes[3].path.boundingRect().height(), 1) << "an infinite value is a stub";

    const auto dense = miniBarsDrawing({QList<qreal>(20, 1), teal, 1}, {10, 20});
    // Slots are 0.5 points wide here, so bar 1 starts at 0.5 + 0.5 = 1. Taking a point off its
    // slot would make the width negative, hence the minimum of 1.
    EXPECT_DOUBLE_EQ(dense.shapes[1].path.boundingRect().left(), 1.0);
    EXPECT_DOUBLE_EQ(dense.shapes[1].path.boundingRect().width(), 1.0) << "minimum width, bars overlap";

    EXPECT_TRUE(miniBarsDrawing({{}, teal, 1}, {10, 20}).shapes.isEmpty());
}

TEST(CompareOverlayDrawing, SharedSlotsAndNonFiniteValues)
{
    const auto d = compareOverlayDrawing({{1, 2, 3}, {2, 4, 6, 8, 10}, teal}, {100, 44}, grey);
    ASSERT_EQ(d.shapes.size(), 3) << "area, current line, earlier line";
    const QList<QPointF> now = anchors(d.shapes[1].path);
    const QList<QPointF> before = anchors(d.shapes[2].path);
    // The longer series sets five slots of 20 points and the shorter one uses them too, so points
    // of equal index line up. Values sit at slot centres, 10 to 90.
    EXPECT_DOUBLE_EQ(now[0].x(), 10);
    EXPECT_DOUBLE_EQ(before[4].x(), 90);
    // Both series share one scale, so the 10 of the earlier one reaches the top margin.
    EXPECT_DOUBLE_EQ(before[4].y(), 2);
    EXPECT_EQ(d.shapes[2].stroke->dash, (QList<qreal>{3, 3}));

    EXPECT_TRUE(compareOverlayDrawing({{}, {}, teal}, {100, 44}, grey).shapes.isEmpty());

    const auto odd = compareOverlayDrawing({{nan, 4, inf}, {-inf}, teal}, {100, 44}, grey);
    EXPECT_TRUE(allFinite(odd));
    EXPECT_DOUBLE_EQ(anchors(odd.shapes[1].path)[0].y(), 42) << "not a number counts as 0";
}

TEST(SignedLineDrawing, ZeroLineAndTints)
{
    const QSizeF size(100, 44);
    const auto zeroY = [&](QList<qreal> values) {
        // The zero line is the first shape, even for an empty list, so its y can be read without a
        // size check.
        return signedLineDrawing({values, teal, grey, 2}, size, grey).shapes[0].path.elementAt(0).y;
    };
    EXPECT_DOUBLE_EQ(zeroY({}), 2);
    EXPECT_DOUBLE_EQ(zeroY({-3}), 2);
    EXPECT_DOUBLE_EQ(zeroY({0, 5, 3}), 42) << "nothing negative puts zero on the bottom margin";
    EXPECT_DOUBLE_EQ(zeroY({-2, -8}), 2);
    // Zero lies below the positive share of the span: 10 of 20 over the 40 usable points gives 2 +
    // 20 = 22.
    EXPECT_DOUBLE_EQ(zeroY({10, -10}), 22);

    const auto half = signedLineDrawing({{0.5, 0.25}, teal, grey, 2}, size, grey);
    // Without the floor the largest value, 0.5, would fill the height and push zero down to 42.
    EXPECT_DOUBLE_EQ(half.shapes[0].path.elementAt(0).y, 22) << "a span below 1 is floored at 1";
    EXPECT_DOUBLE_EQ(half.shapes[2].path.elementAt(0).y, 2);

    const auto split = signedLineDrawing({{10, -10}, teal, grey, 2}, size, grey);
    ASSERT_EQ(split.shapes.size(), 5) << "zero line, then fill and line above, fill and line below";
    // The clips meet at the zero line, so one curve can be painted in two tints without either
    // crossing it.
    EXPECT_EQ(split.shapes[1].clip, QRectF(0, 0, 100, 22));
    EXPECT_EQ(split.shapes[4].clip, QRectF(0, 22, 100, 22));
    EXPECT_NEAR(split.shapes[1].fill->light.alphaF(), 0.22, 1e-3);
    EXPECT_EQ(split.shapes[0].stroke->dash, (QList<qreal>{3, 3}));

    const auto odd = signedLineDrawing({{nan, inf, -inf, 4}, teal, grey, 2}, size, grey);
    EXPECT_TRUE(allFinite(odd));
}

} // namespace

/*
 * Checks the column chart from its axis top to its shapes, hover and labels, and the fractions of
 * the bar list. A slot is the chart width divided by the number of values; columns, pointer lookup
 * and label positions all use it.
 */
#include "BramwickUICore/Charts/BarListMath.h"
#include "BramwickUICore/Charts/ColumnChartGeometry.h"
#include "GeometryTestValues.h"

#include <gtest/gtest.h>

#include <limits>

using namespace BramwickUICore;

namespace {

TEST(ColumnChartGeometry, TopAndColumnHeights)
{
    EXPECT_DOUBLE_EQ(columnChartTop({2, 7.3, 4}), 10);
    EXPECT_DOUBLE_EQ(columnChartTop({}), 1);
    EXPECT_DOUBLE_EQ(columnChartTop({-5, 0}), 1);

    // 122 high: plot bottom 104, usable 100.
    const auto d = columnChartDrawing({{}, {2, 7.3, 4}, teal}, {300, 122}, std::nullopt);
    ASSERT_EQ(d.shapes.size(), 3);
    const QRectF middle = d.shapes[1].path.boundingRect();
    // The top for 7.3 is 10, so the column takes 73 of the usable 100. Its slot runs from 100 to
    // 200, and the 64 wide column leaves 18 free on both sides.
    EXPECT_NEAR(middle.height(), 73, 1e-9);
    EXPECT_NEAR(middle.left(), 118, 1e-9);
    EXPECT_NEAR(middle.width(), 64, 1e-9);

    const auto flat = columnChartDrawing({{}, {0, -3, nan, inf}, teal}, {300, 122}, std::nullopt);
    for (const ChartShape& column : flat.shapes) {
        EXPECT_DOUBLE_EQ(column.path.boundingRect().top(), 104);
        EXPECT_DOUBLE_EQ(column.path.boundingRect().height(), 1) << "a stub reaching into the label band";
    }
}

TEST(ColumnChartGeometry, HoverLightsOneColumn)
{
    const auto d = columnChartDrawing({{}, {1, 2, 3}, teal}, {300, 122}, 1);
    // Columns that are not hovered fade to 0.75. The tolerance is about one step of an 8-bit
    // alpha, 1 / 255.
    EXPECT_NEAR(d.shapes[0].fill->light.alphaF(), 0.75, 0.004);
    EXPECT_DOUBLE_EQ(d.shapes[1].fill->light.alphaF(), 1);

    EXPECT_EQ(columnChartHover(3, 300, -40), 0) << "left of the first column";
    EXPECT_EQ(columnChartHover(3, 300, 150), 1);
    EXPECT_EQ(columnChartHover(3, 300, 900), 2) << "right of the last column";
    EXPECT_EQ(columnChartHover(3, 300, nan), 0);
    EXPECT_EQ(columnChartHover(0, 300, 10), std::nullopt);
    EXPECT_DOUBLE_EQ(columnChartTipX(3, 200, 2), 30) << "kept at width - 170";
    // The tip sits 14 right of the column centre, here 100 + 14, unless that passes width - 170.
    EXPECT_DOUBLE_EQ(columnChartTipX(3, 600, 0), 114);
}

TEST(ColumnChartGeometry, LabelPicks)
{
    EXPECT_TRUE(columnChartLabels(0).isEmpty());
    EXPECT_EQ(columnChartLabels(1), (QList<qsizetype>{0}));
    EXPECT_EQ(columnChartLabels(2), (QList<qsizetype>{0, 1}));
    // First, middle and last; with fewer than three labels none is repeated.
    EXPECT_EQ(columnChartLabels(7), (QList<qsizetype>{0, 3, 6}));
    const auto d = columnChartDrawing({{"a", "b", "c", "d", "e"}, {1, 2}, teal}, {300, 122}, std::nullopt);
    ASSERT_EQ(d.texts.size(), 3);
    // Two values make slots of 150, so label 4 is centred at 675, outside the 300 wide chart.
    EXPECT_DOUBLE_EQ(d.texts[2].frame.center().x(), 150 * 4.5) << "extra labels sit in slots beyond the columns";
}

TEST(BarListMath, FractionsOfTheCeilingOrTheLargest)
{
    EXPECT_EQ(barListFractions({3, 6, 12}, std::nullopt), (QList<qreal>{0.25, 0.5, 1}));
    // Values above the ceiling are not limited here, so fractions can exceed 1.
    EXPECT_EQ(barListFractions({15}, 10.0), (QList<qreal>{1.5}));
    EXPECT_EQ(barListFractions({4}, 0.0), (QList<qreal>{0})) << "a ceiling of 0 reads empty";
    EXPECT_EQ(barListFractions({nan, inf, 2}, 4.0), (QList<qreal>{0, 0, 0.5}));
    const auto negative = barListFractions({0, -2}, std::nullopt);
    EXPECT_DOUBLE_EQ(negative[0], 0);
    EXPECT_NEAR(negative[1], -2e9, 1) << "zeros and negatives divide by 1e-9; the meter clamps";
}

} // namespace

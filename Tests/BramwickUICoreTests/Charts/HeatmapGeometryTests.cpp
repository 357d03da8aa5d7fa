/*
 * Checks the heatmap's cell shading, column label thinning, drawing, and the lookup from a pointer
 * position to a cell and its tip. Drawing and hit testing work from the same spec and size, so a
 * cell must be found where it was drawn. The expected numbers rest on a 30-point label column on
 * the left and a 16-point label strip at the bottom.
 */
#include "BramwickUICore/Charts/HeatmapGeometry.h"
#include "GeometryTestValues.h"

#include <gtest/gtest.h>

#include <limits>

using namespace BramwickUICore;

namespace {

const DynamicColor emptyColour = DynamicColor::fixed(QColor(255, 255, 255, 8));

HeatmapSpec spec(QList<QList<std::optional<qreal>>> values, QStringList rows = {}, QStringList columns = {})
{
    return {rows, columns, values, teal, emptyColour};
}

TEST(HeatmapGeometry, OpacityFollowsTheLargestValue)
{
    EXPECT_DOUBLE_EQ(heatmapOpacity(0, 10), 0.08);
    // Opacity runs from 0.08 to 1, so half the largest value gives 0.08 + 0.92 * 0.5 = 0.54.
    EXPECT_DOUBLE_EQ(heatmapOpacity(5, 10), 0.54);
    EXPECT_DOUBLE_EQ(heatmapOpacity(10, 10), 1);
    EXPECT_DOUBLE_EQ(heatmapOpacity(-3, 10), 0.08);
    EXPECT_DOUBLE_EQ(heatmapOpacity(inf, inf), 0.08);
    EXPECT_DOUBLE_EQ(heatmapOpacity(4, inf), 0.08) << "an infinite largest value dims every cell";

    const auto d = heatmapDrawing(spec({{0, 5, std::nullopt, 10}, {2}}), {430, 116});
    ASSERT_EQ(d.shapes.size(), 5) << "a ragged row draws only its own cells";
    // The tolerance leaves room for one step of 8-bit alpha, about 1 / 255.
    EXPECT_NEAR(d.shapes[1].fill->light.alphaF(), 0.54, 0.004);
    EXPECT_EQ(*d.shapes[2].fill, emptyColour);
    // The grid is 400 by 100 points for four columns and two rows, so a cell is 100 by 50 and is
    // drawn 1 point smaller on each side.
    EXPECT_EQ(d.shapes[0].path.boundingRect(), QRectF(31, 1, 98, 48));
}

TEST(HeatmapGeometry, ColumnLabelsThinOut)
{
    EXPECT_EQ(heatmapColumnLabels(5), (QList<qsizetype>{0, 1, 2, 3, 4}));
    EXPECT_EQ(heatmapColumnLabels(11).size(), 11);
    EXPECT_EQ(heatmapColumnLabels(12), (QList<qsizetype>{0, 2, 4, 6, 8, 10}));
    EXPECT_EQ(heatmapColumnLabels(13), (QList<qsizetype>{0, 2, 4, 6, 8, 10, 12}));
    EXPECT_TRUE(heatmapColumnLabels(0).isEmpty());
}

TEST(HeatmapGeometry, NoRowsDrawsOnlyTheColumnLabels)
{
    // The row label "Mo" has no row to stand beside and is not drawn.
    const auto d = heatmapDrawing(spec({}, {"Mo"}, {"0", "1"}), {300, 100});
    EXPECT_TRUE(d.shapes.isEmpty());
    ASSERT_EQ(d.texts.size(), 2);
    EXPECT_EQ(d.texts[0].text, "0");
}

TEST(HeatmapGeometry, HoverCellAndTipPlace)
{
    // Three rows 20 points high, one column: 300 wide.
    const HeatmapSpec s = spec({{1}, {2}, {3}});
    const QSizeF size(300, 76);
    // y 45 falls in the third row, 40 to 60, and x 40 is past the label column.
    EXPECT_EQ(heatmapCellAt(s, size, {40, 45}), (HeatmapCell{2, 0}));
    EXPECT_EQ(heatmapTipPlace(s, size, {2, 0}), QPointF(44, 0));
    EXPECT_EQ(heatmapCellAt(s, size, {20, 10}), std::nullopt) << "over the label column";
    EXPECT_EQ(heatmapCellAt(s, size, {40, 70}), std::nullopt) << "over the label strip";
    // The right edge is exclusive.
    EXPECT_EQ(heatmapCellAt(s, size, {300, 10}), std::nullopt) << "past the last column";
    EXPECT_EQ(heatmapCellAt(s, size, {nan, 10}), std::nullopt);
    // The labels use up the whole size, so a cell index would mean dividing by zero.
    EXPECT_EQ(heatmapCellAt(s, {30, 16}, {1e300, 1e300}), std::nullopt) << "a zero-sized grid";

    const HeatmapSpec wide = spec({QList<std::optional<qreal>>(20, 1.0)});
    EXPECT_DOUBLE_EQ(heatmapTipPlace(wide, {300, 60}, {0, 19}).x(), 130) << "kept at width - 170";
}

} // namespace

/*
 * Checks the arithmetic behind three layouts: lines of wrapping children, a grid of equal columns
 * and the frame of a modal panel. The calculations are called directly with plain numbers, so
 * almost no widgets are needed and nothing is shown. For the flow layout, arrange first splits the
 * children into lines with the help of a measuring function, and frames and size then work from
 * those lines. Many inputs sit exactly on a limit or just beside it, where a rounding or
 * comparison change would show first.
 */
#include "DodiZavudiUI/Components/DashboardModal.h"
#include "DodiZavudiUI/Dashboard/Style/FlowLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace DodiZavudiUI;

namespace {

// Stands in for measuring real children. Without a width it returns the natural size; with one it
// caps the width and doubles the height, so the result reveals which way a child was asked: {240,
// 10} asked at 100 becomes 100 by 20. The list behind asked must outlive the returned function,
// which keeps only the pointer.
FlowLayout::Measure fixedSizes(QList<QSizeF> sizes, QList<std::optional<double>>* asked = nullptr)
{
    return [sizes, asked](int index, std::optional<double> width) {
        if (asked)
            asked->append(width);
        const QSizeF size = sizes[index];
        return width ? QSizeF(std::min(*width, size.width()), size.height() * 2) : size;
    };
}

} // namespace

TEST(FlowLayoutTest, AChildThatEndsExactlyAtTheLimitStillFits)
{
    // 46 + 8 + 46 is exactly 100, so two children share the first line. The third, index 2, opens
    // the next.
    const auto lines = FlowLayout::arrange(100.0, 3, 8, fixedSizes({{46, 10}, {46, 10}, {10, 10}}));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].items.size(), 2);
    EXPECT_EQ(lines[0].width, 100);
    EXPECT_EQ(lines[1].items.first().first, 2);
}

TEST(FlowLayoutTest, AChildWiderThanTheLimitIsAskedAtTheLimit_andStandsAlone)
{
    QList<std::optional<double>> asked;
    const auto lines = FlowLayout::arrange(100.0, 2, 8, fixedSizes({{20, 10}, {240, 10}}, &asked));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].items.first().second, QSizeF(100, 20));
    EXPECT_TRUE(asked.contains(std::optional<double>(100.0)));
}

TEST(FlowLayoutTest, ChildrenSitAtTheBottomOrInTheMiddleOfTheirLine)
{
    // Both children fit on one line of height 20. The second is 10 high, so its top is at 10 when
    // set at the bottom and at 5 in the middle, and its left edge is 20 + 4 = 24.
    const auto lines = FlowLayout::arrange(200.0, 2, 4, fixedSizes({{20, 20}, {20, 10}}));
    EXPECT_EQ(FlowLayout::frames(lines, 2, 4, 0, false)[1].top(), 10);
    EXPECT_EQ(FlowLayout::frames(lines, 2, 4, 0, true)[1].top(), 5);
    EXPECT_EQ(FlowLayout::frames(lines, 2, 4, 0, true)[1].left(), 24);
}

TEST(FlowLayoutTest, SizeWithoutAWidthIsTheWidestLine_andLinesAreSpaced)
{
    const auto open = FlowLayout::arrange(std::nullopt, 3, 8, fixedSizes({{46, 10}, {46, 12}, {10, 10}}));
    EXPECT_EQ(FlowLayout::size(open, std::nullopt, 4), QSizeF(46 + 8 + 46 + 8 + 10, 12));
    const auto wrapped = FlowLayout::arrange(100.0, 3, 8, fixedSizes({{46, 10}, {46, 12}, {10, 10}}));
    EXPECT_EQ(FlowLayout::size(wrapped, 100.0, 4), QSizeF(100, 12 + 4 + 10));
    EXPECT_EQ(FlowLayout::size({}, std::nullopt, 4), QSizeF(0, 0));
}

TEST(EqualColumnsGridTest, Columns)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double width;
        int count;
        double minimum;
        double spacing;
        std::optional<int> fixed;
        int expected;
    };
    // Three columns need 3 * 100 + 2 * 10 = 320, so 319 leaves room for two. The result stays
    // between one and the number of children, with one as the floor even for no children. An
    // infinite width gives each child a column and NaN gives one. 1e300 over 1e-300 overflows a
    // double, so the count has to be capped before it becomes an int.
    const Case cases[] = {
        {320, 5, 100, 10, std::nullopt, 3},
        {319, 5, 100, 10, std::nullopt, 2},
        {320, 0, 100, 10, std::nullopt, 1},
        {320, -2, 100, 10, std::nullopt, 1},
        {320, 3, 100, 10, 4, 3},
        {320, 3, 100, 10, 0, 1},
        {inf, 7, 100, 10, std::nullopt, 7},
        {nan, 7, 100, 10, std::nullopt, 1},
        {50, 4, 100, 10, std::nullopt, 1},
        {1e300, 4, 1e-300, 0, std::nullopt, 4},
        {320, 6, 0, 0, std::nullopt, 6},
        {320, 6, -10, 5, std::nullopt, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EqualColumnsGrid::columns(c.width, c.count, c.minimum, c.spacing, c.fixed), c.expected)
            << c.width << " " << c.count << " " << c.minimum << " " << c.spacing;
}

TEST(EqualColumnsGridTest, RowsShareTheWidth_andTakeTheirTallestChild)
{
    const auto heights = [](int index, double) { return double(10 + index); };
    // Five children in three columns make rows of heights 10, 11, 12 and 13, 14, so the rows are
    // 12 and 14 high. At a width of 319 two columns share 309, which gives 154.5 each.
    const EqualColumnsGrid::Rows three = EqualColumnsGrid::rows(320, 5, 100, 10, std::nullopt, heights);
    EXPECT_EQ(three.columns, 3);
    EXPECT_EQ(three.columnWidth, 100);
    EXPECT_EQ(three.heights, (QList<double>{12, 14}));
    EXPECT_EQ(EqualColumnsGrid::rows(319, 5, 100, 10, std::nullopt, heights).columnWidth, 154.5);
    EXPECT_TRUE(EqualColumnsGrid::rows(319, 0, 100, 10, std::nullopt, heights).heights.isEmpty());
}

TEST(EqualColumnsGridTest, WithoutAWidthTheGridAsksForMinimumWidths)
{
    EqualColumnsGrid grid(100, 10, std::nullopt);
    for (int i = 0; i < 3; ++i)
        grid.addItem(new QWidgetItem(new QWidget));
    EXPECT_EQ(grid.sizeHint().width(), 320);
    // A QWidgetItem does not own its widget and the grid has no parent widget here, so the test
    // deletes the widgets itself.
    for (int i = 0; i < grid.count(); ++i)
        delete grid.itemAt(i)->widget();
}

TEST(DashboardModalGeometryTest, BottomInset)
{
    EXPECT_EQ(DashboardModalGeometry::bottomInset(72.0, 36), 36);
    // 20 less the top inset of 16 would leave only 4, yet the bottom gets 16, the same as the top.
    EXPECT_EQ(DashboardModalGeometry::bottomInset(20.0, 16), 16);
    EXPECT_EQ(DashboardModalGeometry::bottomInset(std::nullopt, 16), 16);
}

TEST(DashboardModalGeometryTest, PanelHugsOrFillsTheRoom_andKeeps16PointsAtTheSides)
{
    DashboardModalOptions options;
    options.width = 1152;
    options.maxHeightInset = 72;
    options.topInset = 36;
    // The wanted width of 1152 does not fit into 1000, so the panel takes what is left after 16 on
    // each side, 968. Its height of 300 is below the cap of 800 - 72 = 728 and is kept.
    const QRectF hugging = DashboardModalGeometry::panel(QSizeF(1000, 800), options, 300);
    EXPECT_EQ(hugging.height(), 300);
    EXPECT_EQ(hugging.left(), 16);
    EXPECT_EQ(hugging.width(), 1000 - 32);
    options.fillsHeight = true;
    EXPECT_EQ(DashboardModalGeometry::panel(QSizeF(1000, 800), options, 300).height(), 800 - 72);
    options.fillsHeight = false;
    EXPECT_EQ(DashboardModalGeometry::panel(QSizeF(1000, 800), options, 5000).height(), 800 - 72);
    DashboardModalOptions dialog;
    // With no maxHeightInset set there is no cap, so the panel keeps the content's 5000 even
    // though the room is 800 high.
    EXPECT_EQ(DashboardModalGeometry::panel(QSizeF(1000, 800), dialog, 5000).height(), 5000);
    EXPECT_EQ(DashboardModalGeometry::panel(QSizeF(1000, 800), dialog, 300).width(), 448);
}

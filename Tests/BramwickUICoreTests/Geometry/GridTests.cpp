/*
 * Checks how many columns a grid gets and where its cells land. The width, minimum column width
 * and spacing give a column count, that gives a column width, and each row is as high as its
 * tallest child. The caller supplies child heights through a callback that receives the index and
 * column width. The tests follow this path from the count through row measuring to the placed
 * rectangles.
 */
#include "BramwickUICore/Geometry/CSSGridMath.h"
#include "BramwickUICore/Geometry/ChartMath.h"
#include "GeometryTestValues.h"

#include <gtest/gtest.h>

#include <limits>

using namespace BramwickUICore;

namespace {

TEST(GridColumns, FixedOrDerivedFromTheMinimumWidth)
{
    struct Case {
        const char* name;
        qreal width, minWidth, spacing;
        qsizetype count;
        std::optional<int> fixed;
        int expected;
    };
    // The derived count is (width + spacing) / (minimum + spacing), rounded down: 666 / 216 = 3.08
    // gives 3. It is held between 1 and the number of children, while a fixed count may exceed
    // them. When minimum plus spacing is not positive there is nothing to divide by, so all
    // children share one row. 1e308 / 1e-300 overflows to infinity, so the cap must apply before
    // converting to an integer.
    const Case cases[] = {
        {"fixed 0 is one column", 500, 200, 16, 3, 0, 1},
        {"fixed 1", 500, 200, 16, 3, 1, 1},
        {"fixed 5 exceeds the children", 500, 200, 16, 3, 5, 5},
        {"no minimum and no spacing takes every child", 500, 0, 0, 7, std::nullopt, 7},
        {"negative minimum plus spacing", 500, -20, 4, 7, std::nullopt, 7},
        {"no children still one column", 500, 0, 0, 0, std::nullopt, 1},
        {"worked example", 650, 200, 16, 7, std::nullopt, 3},
        {"narrower than the minimum", 150, 200, 16, 7, std::nullopt, 1},
        {"capped by the count", 2000, 200, 16, 2, std::nullopt, 2},
        {"NaN width", nan, 200, 16, 7, std::nullopt, 1},
        {"infinite width is capped", inf, 200, 16, 7, std::nullopt, 7},
        {"tiny denominator is capped", 1e308, 1e-300, 0, 1'000'000, std::nullopt, 1'000'000},
        {"negative infinite width", -inf, 200, 16, 7, std::nullopt, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChartMath::gridColumns(c.width, c.minWidth, c.spacing, c.count, c.fixed), c.expected) << c.name;
}

// Answers with canned heights and ignores the width. The list is captured by value, so the
// callback outlives the argument it was built from.
CSSGridMath::HeightForWidth heights(QList<qreal> list)
{
    return [list](qsizetype index, qreal) { return list.at(index); };
}

TEST(CSSGridMath, LaysOutTheWorkedExample)
{
    const CSSGridOptions options{std::nullopt, 200, 16};
    const auto rows = CSSGridMath::rows(options, 7, 650, heights({10, 20, 30, 40, 50, 60, 70}));
    EXPECT_EQ(rows.columns, 3);
    // Two gaps leave 650 - 32 = 618, split by three.
    EXPECT_DOUBLE_EQ(rows.columnWidth, 206);
    EXPECT_EQ(rows.heights, (QList<qreal>{30, 60, 70}));
    EXPECT_EQ(CSSGridMath::size(options, 7, 650, heights({10, 20, 30, 40, 50, 60, 70})),
              QSizeF(650, 30 + 60 + 70 + 32));
}

TEST(CSSGridMath, EmptyAndOpenProposals)
{
    const CSSGridOptions options{std::nullopt, 200, 16};
    EXPECT_EQ(CSSGridMath::size(options, 0, 500, heights({})), QSizeF(500, 0));
    // Without a proposed width the grid falls back to its open width of 800, even with no
    // children.
    EXPECT_EQ(CSSGridMath::size(options, 0, std::nullopt, heights({})), QSizeF(800, 0));
    EXPECT_TRUE(CSSGridMath::place(options, 0, QRectF(0, 0, 500, 500), heights({})).isEmpty());
    // Open: 816 / 216 = 3.7, so three columns of (800 - 32) / 3.
    EXPECT_DOUBLE_EQ(CSSGridMath::rows(options, 5, CSSGridMath::openWidth, heights({1, 1, 1, 1, 1})).columnWidth, 256);
}

TEST(CSSGridMath, PlacesRowByRowAndStretchesOnlyWhenAsked)
{
    // Three columns of (336 - 24) / 3 = 104 fit. The fourth value, 0, leaves no gap between rows,
    // so the fourth child starts at 20 + 64 = 84.
    CSSGridOptions options{std::nullopt, 100, 12, 0, false};
    const auto own = CSSGridMath::place(options, 4, QRectF(10, 20, 336, 0), heights({40, 64, 52, 30}));
    ASSERT_EQ(own.size(), 4);
    EXPECT_EQ(own.at(0), QRectF(10, 20, 104, 40));
    EXPECT_EQ(own.at(1), QRectF(126, 20, 104, 64));
    EXPECT_EQ(own.at(2), QRectF(242, 20, 104, 52));
    EXPECT_EQ(own.at(3), QRectF(10, 84, 104, 30));

    options.stretch = true;
    const auto stretched = CSSGridMath::place(options, 3, QRectF(0, 0, 336, 0), heights({40, 64, 52}));
    // The tallest child, 64, sets the height of the whole row once stretching is on.
    for (const QRectF& cell : stretched)
        EXPECT_EQ(cell.height(), 64);
}

TEST(CSSGridMath, PlacingMeasuresEachChildOnceAtTheColumnWidth)
{
    const CSSGridOptions options{std::nullopt, 100, 12, 0, false};
    QList<int> asked(5, 0);
    QList<qreal> widths;
    const auto cells = CSSGridMath::place(options, 5, QRectF(0, 0, 336, 0), [&](qsizetype index, qreal width) {
        // Measuring a child can be costly, so a second call for the same index fails the test.
        ++asked[index];
        widths.append(width);
        return qreal(10 * (index + 1));
    });
    EXPECT_EQ(asked, QList<int>(5, 1));
    EXPECT_EQ(widths, QList<qreal>(5, 104));
    ASSERT_EQ(cells.size(), 5);
    // The fifth child is second in the second row: x = 104 + 12 and y = 30, the tallest of the
    // first three.
    EXPECT_EQ(cells.at(4), QRectF(116, 30, 104, 50));
}

TEST(CSSGridMath, FixedColumnsBeyondTheChildrenLeaveEmptyCells)
{
    const CSSGridOptions options{4, 0, 10};
    const auto cells = CSSGridMath::place(options, 2, QRectF(0, 0, 430, 0), heights({5, 5}));
    ASSERT_EQ(cells.size(), 2);
    // The width is shared among all four columns, (430 - 30) / 4 = 100, although two stay empty.
    EXPECT_DOUBLE_EQ(cells.at(1).left(), 110);
    EXPECT_DOUBLE_EQ(cells.at(1).width(), 100);
}

TEST(CSSGridMath, SpacingWiderThanTheWidthGivesEmptyColumnsNotNegativeOnes)
{
    const CSSGridOptions options{3, 0, 100};
    // Two gaps of 100 exceed the width of 50, so the share would be -50 without the floor at 0.
    EXPECT_EQ(CSSGridMath::rows(options, 3, 50, heights({1, 1, 1})).columnWidth, 0);
}

} // namespace

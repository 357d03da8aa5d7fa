/*
 * Checks how a board turns a width into columns and its tiles into rows. The math tests cover the
 * single steps: column count, column width, the span and height a resize asks for, and the packing
 * of spans into rows. The row tests then run these steps together, with a callback that measures
 * tiles lacking a fixed height. Out-of-range input, including NaN, has to end in a usable grid of
 * at least one column.
 */
#include "BramwickUICore/Board/TileGridMath.h"
#include "BramwickUICore/Board/TileGridRows.h"
#include "GeometryTestValues.h"

#include <gtest/gtest.h>

#include <limits>

using namespace BramwickUICore;

namespace {

using Item = TileGridMath::Item;

TEST(TileGridMath, ColumnsFitTheWidthBetweenOneAndTheMaximum)
{
    struct Case {
        double width, minWidth, spacing;
        int maxColumns, columns;
    };
    // The count is (width + spacing) / (minWidth + spacing), rounded down and kept between 1 and
    // the maximum. 1000 gives 1016 / 346 = 2.9, so 2 columns, and 1054 gives 1070 / 346 = 3.1, so
    // 3. A step of zero yields the maximum, and a maximum of 0 still leaves one column.
    const Case cases[] = {
        {0, 330, 16, 6, 1},    {-50, 330, 16, 6, 1},  {nan, 330, 16, 6, 1},  {1000, 330, 16, 0, 1},
        {1000, 330, 16, 6, 2}, {2100, 330, 16, 6, 6}, {5000, 330, 16, 6, 6}, {1054, 330, 16, 6, 3},
        {200, 330, 16, 6, 1},  {10, 0, 0, 6, 6},      {inf, 330, 16, 6, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TileGridMath::columns(c.width, c.minWidth, c.spacing, c.maxColumns), c.columns) << c.width;
}

TEST(TileGridMath, ColumnWidthIsNeverNegative)
{
    // Two columns share 700 less one gap of 16, which is 684 / 2 = 342. `width` further down is
    // the reverse: 2 * 342 + 16 = 700.
    EXPECT_DOUBLE_EQ(TileGridMath::columnWidth(700, 2, 16), 342);
    EXPECT_DOUBLE_EQ(TileGridMath::columnWidth(10, 3, 16), 0);
    EXPECT_DOUBLE_EQ(TileGridMath::columnWidth(nan, 3, 16), 0);
    EXPECT_NEAR(TileGridMath::columnWidth(1054, 3, 16), 340.667, 1e-3);
    EXPECT_DOUBLE_EQ(TileGridMath::width(2, 342, 16), 700);
}

TEST(TileGridMath, NearestSpanRoundsHalvesUpAndStaysInTheGrid)
{
    // Column step 100 (84 + 16): width = 100 r - 16.
    struct Case {
        double r;
        int span;
    };
    // A width of 134 gives r = (134 + 16) / 100 = 1.5 and so span 2. The 2.5 row tells rounding up
    // from rounding to even, which would give 2.
    const Case cases[] = {{1.5, 2}, {2.5, 3}, {1.49, 1}, {0.2, 1}, {-3, 1}, {40, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(TileGridMath::span(100 * c.r - 16, 84, 16, 4), c.span) << c.r;
    EXPECT_EQ(TileGridMath::span(nan, 84, 16, 4), 1);
    EXPECT_EQ(TileGridMath::span(500, 84, 16, 0), 1);
}

TEST(TileGridMath, HysteresisNeedsThreeTenthsOfAStepPastTheNextWholeNumber)
{
    struct Case {
        double r;
        int from, columns, span;
    };
    // Growing from span n needs r beyond n + 0.3 and shrinking needs r below n - 0.3: from 1, 1.29
    // stays and 1.31 gives 2; from 2, 1.71 stays and 1.69 gives 1. One call may cross several
    // spans (9 from 1 gives 3), and a start span wider than the grid is cut to it.
    const Case cases[] = {
        {1.29, 1, 3, 1}, {1.31, 1, 3, 2}, {2.29, 2, 3, 2}, {2.31, 2, 3, 3}, {1.71, 2, 3, 2}, {1.69, 2, 3, 1},
        {3, 3, 2, 2},    {2, 2, 3, 2},    {0.5, 1, 3, 1},  {9, 1, 3, 3},    {-4, 2, 3, 1},   {2, 0, 3, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TileGridMath::span(100 * c.r - 16, c.from, 84, 16, c.columns, 0.3), c.span)
            << "r " << c.r << " from " << c.from;
    // NaN asks for neither direction: the start span stays, within the grid.
    EXPECT_EQ(TileGridMath::span(nan, 5, 84, 16, 3, 0.3), 3);
}

TEST(TileGridMath, HeightsSnapToTwentyWithAFloorOfAHundred)
{
    // Heights go to the nearest multiple of 20 with halves upwards: 130 is 6.5 steps and becomes
    // 140, 250 is 12.5 and becomes 260. Infinity falls to the floor of 100, just like NaN.
    const std::pair<double, double> cases[] = {{109, 100}, {129, 120},  {130, 140}, {250, 260}, {50, 100},
                                               {0, 100},   {-400, 100}, {233, 240}, {nan, 100}, {inf, 100}};
    for (const auto& [height, snapped] : cases)
        EXPECT_EQ(TileGridMath::snapHeight(height), snapped) << height;
}

TEST(TileGridMath, PackPlacesEveryItemOnceAndSharesSpareColumnsAmongAutoItems)
{
    // An item is an id, a span and the auto flag. Span 0 asks for a whole row and a negative span
    // counts as 1.
    struct Case {
        const char* name;
        QList<Item> items;
        int columns;
        QList<QList<Item>> rows;
    };
    // Items fill a row in order until the next one does not fit, and the row's spare columns are
    // then dealt one at a time to its auto items from the left. In "round robin" 3 of 6 columns
    // are used, so the spare ones go to a, c and a again, giving spans 3, 1 and 2. A row without
    // auto items keeps its gap.
    const Case cases[] = {
        {"empty", {}, 3, {}},
        {"first example",
         {{"a", 1, true}, {"b", 1, true}, {"c", 0, false}, {"d", 2, false}, {"e", 1, true}},
         3,
         {{{"a", 2, true}, {"b", 1, true}}, {{"c", 3, false}}, {{"d", 2, false}, {"e", 1, true}}}},
        {"second example", {{"x", 1, true}, {"y", 1, false}}, 4, {{{"x", 3, true}, {"y", 1, false}}}},
        {"span cut to the grid", {{"w", 9, false}}, 4, {{{"w", 4, false}}}},
        {"negative span", {{"n", -2, false}}, 4, {{{"n", 1, false}}}},
        {"fixed row keeps spare columns", {{"p", 1, false}, {"q", 1, false}}, 3, {{{"p", 1, false}, {"q", 1, false}}}},
        {"whole row in one column", {{"a", 0, true}, {"b", 1, true}}, 1, {{{"a", 1, true}}, {{"b", 1, true}}}},
        {"round robin",
         {{"a", 1, true}, {"b", 1, false}, {"c", 1, true}},
         6,
         {{{"a", 3, true}, {"b", 1, false}, {"c", 2, true}}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TileGridMath::pack(c.items, c.columns), c.rows) << c.name;
}

TEST(TileGridRows, RowsAtWidth700FollowSpansAutoFlagsAndHeights)
{
    // A (1, auto), B (1, auto), C (whole row), D (1, fixed span) in two columns of 342.
    const QList<TileGridCell> cells = {{1, true, {}}, {1, true, 200}, {0, false, {}}, {1, false, {}}};
    QList<double> asked;
    // The returned height depends on the index (100, 110, 120, 130), so a row height shows which
    // tile was measured.
    const auto heightOf = [&](qsizetype index, double width) {
        asked.append(width);
        return 100.0 + double(index) * 10;
    };
    const QList<TileGridRow> rows = TileGridRows::rows(cells, 700, 330, 16, heightOf);
    // A placement is index, x, width and fixed height. The first row is 200 high because B's fixed
    // 200 exceeds the 100 measured for A, and B starts at 342 + 16 = 358. D has a fixed span, so
    // it stays 342 wide beside an empty column.
    const QList<TileGridRow> expected = {
        {{{0, 0, 342, {}}, {1, 358, 342, 200}}, 200},
        {{{2, 0, 700, {}}}, 120},
        {{{3, 0, 342, {}}}, 130},
    };
    EXPECT_EQ(rows, expected);
    // Tiles with a fixed height are not measured.
    EXPECT_EQ(asked, (QList<double>{342, 700, 342}));
    // Three rows have two gaps of 16 between them and none after the last, which adds 32.
    EXPECT_DOUBLE_EQ(TileGridRows::height(rows, 16), 200 + 120 + 130 + 32);
    EXPECT_TRUE(TileGridRows::rows({}, 700, 330, 16, heightOf).isEmpty());
    EXPECT_EQ(TileGridRows::height({}, 16), 0);
}

TEST(TileGridRows, NarrowAndWideWidths)
{
    const auto heightOf = [](qsizetype, double) { return 50.0; };
    // Narrower than one column: one column as wide as the width.
    const auto narrow = TileGridRows::rows({{1, true, {}}}, 200, 330, 16, heightOf);
    EXPECT_EQ(narrow.front().placements.front().width, 200);
    // Room for more than six: six columns wider than the minimum.
    const auto wide = TileGridRows::rows({{1, false, {}}}, 2600, 330, 16, heightOf);
    // Six columns have five gaps of 16, so each is (2600 - 80) / 6 = 420 wide.
    EXPECT_NEAR(wide.front().placements.front().width, (2600 - 80) / 6.0, 1e-9);
    // Spans above the column count are cut, and the packed span sets the width.
    const auto cut = TileGridRows::rows({{5, false, {}}}, 700, 330, 16, heightOf);
    EXPECT_EQ(cut.front().placements.front().width, 700);
}

} // namespace

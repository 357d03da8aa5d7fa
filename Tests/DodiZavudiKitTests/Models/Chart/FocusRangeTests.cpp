/*
 * Pins down the arithmetic of FocusRange, an inclusive index range over count points that is
 * edited through a lower handle, an upper handle and the body between them. Pointer positions turn
 * into indices and back again, so the tests use widths that give ten units per point and round
 * numbers. Results are compared as whole ranges, since dragging and shifting return a new range
 * and leave the original as it was. The last test covers FocusSidebarPlan, a small state machine
 * whose answers depend on the order of the calls.
 */
#include "DodiZavudiKit/Dashboard/FocusSidebarPlan.h"
#include "DodiZavudiKit/Models/Chart/FocusRange.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace DodiZavudiKit;
using Handle = FocusRange::Handle;

namespace {

// The fields are checked one by one as well, because the expected range goes through the same
// repairing constructor and equality alone could hide a wrong repair.
void expectRange(const FocusRange& range, qint64 lower, qint64 upper, qint64 count)
{
    EXPECT_EQ(range, FocusRange(lower, upper, count)) << range.lower << "," << range.upper << "," << range.count;
    EXPECT_EQ(range.lower, lower);
    EXPECT_EQ(range.upper, upper);
    EXPECT_EQ(range.count, count);
}

} // namespace

TEST(FocusRangeTest, CreationRepairsItsArguments)
{
    expectRange(FocusRange(-3, 50, 10), 0, 9, 10);
    // With reversed bounds the lower one gives way: 7 is pulled down to 3, and the bounds are not
    // swapped.
    expectRange(FocusRange(7, 3, 10), 3, 3, 10);
    expectRange(FocusRange(2, 5, 1), 0, 0, 1);
    expectRange(FocusRange(1, 1, -4), 0, 0, 0);
    EXPECT_TRUE(FocusRange::all(10).isAll());
    EXPECT_TRUE(FocusRange::all(1).isAll());
    EXPECT_FALSE(FocusRange(0, 8, 10).isAll());
}

TEST(FocusRangeTest, HandlePositionsAndIndices)
{
    // Eight units of the width belong to the handle, so 108 leaves 100 for ten gaps and index 3
    // sits at 30. Index 12 is held at the last point, a single point is centred, and a width below
    // 8 gives 0.
    EXPECT_DOUBLE_EQ(FocusRange::handleX(3, 108, 11), 30);
    EXPECT_DOUBLE_EQ(FocusRange::handleX(12, 108, 11), 100);
    EXPECT_DOUBLE_EQ(FocusRange::handleX(0, 108, 1), 50);
    EXPECT_DOUBLE_EQ(FocusRange::handleX(3, 5, 11), 0);
    // 45 of 100 is 4.5 gaps, which rounds up to 5. A zero width or an infinite position gives
    // index 0.
    EXPECT_EQ(FocusRange::index(45, 100, 11), 5);
    EXPECT_EQ(FocusRange::index(-20, 100, 11), 0);
    EXPECT_EQ(FocusRange::index(45, 0, 11), 0);
    EXPECT_EQ(FocusRange::index(INFINITY, 100, 11), 0);
}

TEST(FocusRangeTest, TargetUnderThePointer)
{
    const FocusRange range(2, 6, 10);
    struct Case {
        FocusRange range;
        double x;
        std::optional<Handle> target;
    };
    // Width 98 leaves 90 for nine gaps, so the lower handle covers 20 to 28 and the upper one 60
    // to 68. When both handles coincide the upper one wins, except at the last point, where only
    // the lower one still has room to move.
    const Case cases[] = {
        {range, 28, Handle::lower},
        {range, 28.5, Handle::body},
        {range, 60, Handle::upper},
        {range, 68.5, std::nullopt},
        {range, 19, std::nullopt},
        {range, NAN, std::nullopt},
        {FocusRange(4, 4, 10), 44, Handle::upper},
        {FocusRange(9, 9, 10), 95, Handle::lower},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.range.target(c.x, 98), c.target) << c.x;
}

TEST(FocusRangeTest, DraggingAndShifting)
{
    const FocusRange range(2, 6, 10);
    // A handle stops at the other one instead of crossing it, while moving the body keeps the
    // length and stops at the ends.
    expectRange(range.dragged(Handle::lower, 8), 6, 6, 10);
    expectRange(range.dragged(Handle::upper, 1), 2, 2, 10);
    expectRange(range.dragged(Handle::body, 7), 5, 9, 10);
    expectRange(range.shifted(-5), 0, 4, 10);
    expectRange(range.shifted(1), 3, 7, 10);
    // 60 plus 15 is 75, or 7.5 gaps of ten, which rounds to 8. With width 8 no track is left, so
    // the index is 0 and the handle stops at the lower bound 2.
    expectRange(range.dragging(Handle::upper, 60, 15, 98), 2, 8, 10);
    expectRange(range.dragging(Handle::upper, 60, 15, 8), 2, 2, 10);
    const FocusRange empty(0, 0, 0);
    EXPECT_EQ(empty.dragged(Handle::body, 3), empty);
    EXPECT_EQ(empty.shifted(2), empty);
    EXPECT_EQ(empty.dragging(Handle::lower, 0, 50, 98), empty);
}

TEST(FocusRangeTest, AxisTicks)
{
    QList<QString> dates;
    for (int i = 0; i < 10; ++i)
        dates.append(QString::number(i));
    using A = ChartTickAnchor;
    // Two points get no middle tick and a single point gets only a middle one. If the dates do not
    // reach the upper index, there are no ticks at all.
    EXPECT_EQ(FocusRange(2, 6, 10).ticks(dates),
              (QList<FocusRange::Tick>{{2, "2", A::start}, {4, "4", A::middle}, {6, "6", A::end}}));
    EXPECT_EQ(FocusRange(3, 4, 10).ticks(dates), (QList<FocusRange::Tick>{{3, "3", A::start}, {4, "4", A::end}}));
    EXPECT_EQ(FocusRange(5, 5, 10).ticks(dates), (QList<FocusRange::Tick>{{5, "5", A::middle}}));
    EXPECT_TRUE(FocusRange(2, 6, 10).ticks(dates.mid(0, 6)).isEmpty());
}

TEST(FocusSidebarPlanTest, ShowsOnlyWhatItHid)
{
    FocusSidebarPlan plan;
    // The answer is whether the sidebar should be visible after the change. Entering focus gives
    // false and remembers whether the sidebar was open, so that leaving focus reopens only what
    // focus had closed.
    EXPECT_FALSE(plan.focusChanged(true, true));
    EXPECT_TRUE(plan.hiddenForFocus);
    EXPECT_TRUE(plan.focusChanged(false, false));
    EXPECT_FALSE(plan.hiddenForFocus);

    EXPECT_FALSE(plan.focusChanged(true, false));
    EXPECT_FALSE(plan.hiddenForFocus);
    EXPECT_FALSE(plan.focusChanged(false, false));

    EXPECT_FALSE(plan.focusChanged(true, true));
    plan.userToggled();
    EXPECT_TRUE(plan.focusChanged(false, true));
    EXPECT_FALSE(plan.focusChanged(false, false));
}

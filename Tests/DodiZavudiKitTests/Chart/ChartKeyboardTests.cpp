/*
 * Pins the rules for steering charts by keyboard and for placing and closing floating tips. The
 * checks are mostly pure calls with worked numbers: heatmap positions are a week and a day, chart
 * cursors an index and a shown flag. Only the tip registry depends on time, which the test
 * supplies through a variable of its own.
 */
#include "DodiZavudiKit/Chart/ChartKeyboardCursor.h"
#include "DodiZavudiKit/Chart/FloatingTips.h"
#include "DodiZavudiKit/Chart/HeatmapKeyboard.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;
using Key = ChartKeyboardCursor::Key;
using Arrow = HeatmapKeyboard::ArrowKey;

namespace {

HeatmapCell cell(const QString& day, bool inRange = true) { return {day, 1, inRange, {}, {}, {}}; }

const QList<qint64> zeroToNine = ChartKeyboardAccess::validIndices(10);

} // namespace

TEST(HeatmapKeyboardTest, CellSizeAndInitialCell)
{
    // The five cells take 88 of the 100, which fits four gaps of 3 between them: (100 - 12) / 5 =
    // 17.6. For a width of 60 the same sum gives 9.6, and the floor of 11 applies.
    EXPECT_DOUBLE_EQ(HeatmapGeometry::cellSize(100, 5), 17.6);
    EXPECT_EQ(HeatmapGeometry::cellSize(60, 5), 11);
    EXPECT_EQ(HeatmapGeometry::cellSize(100, 0), 11);
    EXPECT_EQ(HeatmapGeometry::cellSize(0, 5), 11);
    // A huge week count must neither overflow nor shrink the cell below the floor.
    EXPECT_EQ(HeatmapGeometry::cellSize(1e9, std::numeric_limits<qint64>::max()), 11);

    const HeatmapWeeks weeks{{cell(u"a"_s), cell(u"b"_s, false)}, {std::nullopt, cell(u"c"_s), cell(u"d"_s, false)}};
    // A day that is found wins even when its cell is out of range.
    EXPECT_EQ(HeatmapKeyboard::initialCell(weeks, u"b"_s), (HeatmapPosition{0, 1}));
    // An unknown day falls back to the last cell in range: c at {1, 1}, since d comes later but is
    // out of range. With no cell in range the last cell is taken, and with gaps alone there is no
    // position.
    EXPECT_EQ(HeatmapKeyboard::initialCell(weeks, u"z"_s), (HeatmapPosition{1, 1}));
    EXPECT_EQ(HeatmapKeyboard::initialCell({{cell(u"a"_s, false), cell(u"b"_s, false)}}, {}), (HeatmapPosition{0, 1}));
    EXPECT_EQ(HeatmapKeyboard::initialCell({{std::nullopt}}, {}), std::nullopt);
    EXPECT_EQ(HeatmapKeyboard::cell({5, 0}, weeks), std::nullopt);
    EXPECT_EQ(HeatmapKeyboard::cell({0, -1}, weeks), std::nullopt);
}

TEST(HeatmapKeyboardTest, ArrowsStayOnCells)
{
    QList<std::optional<HeatmapCell>> full;
    for (int d = 0; d < 7; ++d)
        full.append(cell(QString::number(d)));
    // The second week has a cell on day 0 only, so moving right works from {0, 0} but not from {0,
    // 1}, where the target is a gap. Down from day 6 stays put instead of wrapping into the next
    // week.
    const HeatmapWeeks weeks{full, {cell(u"x"_s), std::nullopt}};
    const struct {
        HeatmapPosition from;
        Arrow key;
        HeatmapPosition to;
    } cases[] = {
        {{0, 6}, Arrow::down, {0, 6}}, {{0, 0}, Arrow::up, {0, 0}},    {{0, 1}, Arrow::right, {0, 1}},
        {{0, 0}, Arrow::left, {0, 0}}, {{0, 0}, Arrow::right, {1, 0}}, {{0, 3}, Arrow::down, {0, 4}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HeatmapKeyboard::move(c.from, c.key, weeks), c.to) << c.from.week << "," << c.from.day;
}

TEST(FloatingTipTest, Placement)
{
    const QSizeF tip(200, 40);
    // Centred, the tip would start at 20 - 100 = -80, so x is held at the margin of 8, even in a
    // container narrower than the tip. Above the anchor, y is 100 - 40 - 6 = 54.
    EXPECT_EQ(FloatingTipPlacement::origin({10, 100, 20, 10}, tip, {1000, 600}), QPointF(8, 54));
    EXPECT_EQ(FloatingTipPlacement::origin({10, 100, 20, 10}, tip, {150, 600}), QPointF(8, 54));
    // Above would be 30 - 40 - 6 = -16, so the tip goes below the anchor: 30 + 10 + 6 = 46.
    EXPECT_EQ(FloatingTipPlacement::origin({400, 30, 20, 10}, tip, {1000, 600}), QPointF(310, 46));
    // Too short for the tip below: pinned at the smaller of 8 and the anchor's lower edge + 6.
    EXPECT_EQ(FloatingTipPlacement::origin({400, 30, 20, 10}, tip, {1000, 50}), QPointF(310, 8));
    // The centred x of 410.25 - 100.5 = 309.75 is rounded to a whole 310.
    EXPECT_EQ(FloatingTipPlacement::origin({400.25, 30, 20, 10}, {201, 40}, {1000, 600}), QPointF(310, 46));
}

TEST(FloatingTipTest, RegistryHoldsScrollsButNotResizes)
{
    Platform::Clock::Duration now{};
    FloatingTipRegistry registry([&now] { return now; });
    int closedA = 0;
    int closedB = 0;
    const QUuid a = QUuid::createUuid();
    registry.registerTip(a, [&] { ++closedA; });
    // Registering the same id again replaces the close action without running the old one, so
    // closedA stays 0 below.
    registry.registerTip(a, [&] { ++closedB; });
    // The hold is in seconds: a scroll after 200 ms is ignored, one after 300 ms closes the tip.
    registry.holdScroll(0.25);
    now += std::chrono::milliseconds(200);
    registry.scrolled();
    EXPECT_EQ(closedB, 0);
    now += std::chrono::milliseconds(100);
    registry.scrolled();
    EXPECT_EQ(closedA, 0);
    EXPECT_EQ(closedB, 1);

    // A close action that opens a tip leaves it in the emptied registry.
    const QUuid b = QUuid::createUuid();
    registry.registerTip(b, [&] {
        ++closedA;
        registry.registerTip(b, [&] { ++closedB; });
    });
    registry.holdScroll(10);
    registry.resized();
    EXPECT_EQ(closedA, 1);
    registry.resized();
    EXPECT_EQ(closedB, 2);
    registry.resized();
    EXPECT_EQ(closedB, 2);
}

TEST(ChartKeyboardCursorTest, PressesFromAFreshCursor)
{
    const struct {
        Key key;
        ChartKeyboardCursor expected;
    } cases[] = {{Key::right, {0, true}}, {Key::left, {9, true}}, {Key::enter, {}}};
    // With nothing shown yet, right starts at the first index and left at the last, while enter
    // has nothing to toggle.
    for (const auto& c : cases) {
        ChartKeyboardCursor cursor;
        cursor.press(c.key, zeroToNine, std::nullopt);
        EXPECT_EQ(cursor, c.expected) << int(c.key);
    }
    ChartKeyboardCursor empty{4, true};
    empty.press(Key::left, {}, std::nullopt);
    EXPECT_EQ(empty, (ChartKeyboardCursor{4, true}));
    EXPECT_EQ(empty.shownIndex({}, std::nullopt), std::nullopt);
}

TEST(ChartKeyboardCursorTest, RangeClampsAndStops)
{
    const ChartIndexRange range{3, 6};
    ChartKeyboardCursor cursor{1, true};
    // The stored index 1 lies before the range and is shown as 3; the next press moves on from 3,
    // not from 1.
    EXPECT_EQ(cursor.shownIndex(zeroToNine, range), 3);
    cursor.press(Key::right, zeroToNine, range);
    EXPECT_EQ(cursor, (ChartKeyboardCursor{4, true}));

    ChartKeyboardCursor atEnd{6, false};
    // At the end of the range a press changes nothing, so a hidden cursor is not revealed either.
    atEnd.press(Key::right, zeroToNine, range);
    EXPECT_EQ(atEnd, (ChartKeyboardCursor{6, false}));
    atEnd.press(Key::left, zeroToNine, range);
    EXPECT_EQ(atEnd, (ChartKeyboardCursor{5, true}));
    // Enter only toggles visibility; index 5 survives being hidden.
    atEnd.press(Key::enter, zeroToNine, range);
    EXPECT_EQ(atEnd.shownIndex(zeroToNine, range), std::nullopt);
    atEnd.press(Key::enter, zeroToNine, range);
    EXPECT_EQ(atEnd.shownIndex(zeroToNine, range), 5);

    ChartKeyboardCursor focused;
    focused.focus({}, range);
    EXPECT_EQ(focused, (ChartKeyboardCursor{3, true}));
    focused.pointerTookOver();
    EXPECT_EQ(focused, (ChartKeyboardCursor{3, false}));
    focused.focus({}, std::nullopt);
    EXPECT_EQ(focused, (ChartKeyboardCursor{3, false}));
}

TEST(ChartKeyboardAccessTest, SmallRules)
{
    EXPECT_TRUE(ChartKeyboardAccess::validIndices(0).isEmpty());
    EXPECT_TRUE(ChartKeyboardAccess::validIndices(-3).isEmpty());
    EXPECT_EQ(ChartKeyboardAccess::validIndices(3), (QList<qint64>{0, 1, 2}));
    EXPECT_EQ(ChartKeyboardAccess::activeIndex(2, 5), 2);
    EXPECT_EQ(ChartKeyboardAccess::activeIndex(std::nullopt, 5), 5);
    EXPECT_TRUE(ChartKeyboardAccess::arrowsSwitchTab(false));

    const ChartPoint point{u"d"_s, u"1. März"_s, {{u"A"_s, u"#fff"_s, u"x"_s}, {u"B"_s, u"#fff"_s, u"y"_s}}};
    EXPECT_EQ(ChartKeyboardAccess::accessibilityValue(point), u"1. März, A x, B y"_s);
    EXPECT_EQ(ChartKeyboardAccess::accessibilityValue(ChartPoint{u"d"_s, u"D"_s, {}}), u"D"_s);
    EXPECT_EQ(ChartKeyboardAccess::accessibilityValue(std::nullopt), u"\u2014"_s);

    // The first value present counts, not the largest, and the fraction runs from the top: 1 - 50
    // / 100 = 0.5. It isn't clamped, so 150 gives -0.5, and a domain without extent gives none.
    EXPECT_EQ(ChartKeyboardAccess::anchorFraction({std::nullopt, 50, 80}, {0, 100}), 0.5);
    EXPECT_EQ(ChartKeyboardAccess::anchorFraction({50}, {10, 10}), std::nullopt);
    EXPECT_EQ(ChartKeyboardAccess::anchorFraction({std::nullopt}, {0, 100}), std::nullopt);
    EXPECT_EQ(ChartKeyboardAccess::anchorFraction({150}, {0, 100}), -0.5);
}

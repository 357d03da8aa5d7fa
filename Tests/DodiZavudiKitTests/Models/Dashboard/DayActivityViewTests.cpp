/*
 * Checks the geometry of the hourly bars, the way back from a pointer position to an hour, and the
 * decoding of the answer behind them. The plot is split into 24 equal slots with each bar centred
 * in its own, and hour() finds a bar only where there is a value to show.
 */
#include "DodiZavudiKit/Models/Dashboard/DayActivityView.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace DodiZavudiKit;

TEST(DayActivityViewTest, BarSlotsFollowThePlotWidth)
{
    struct Case {
        double plotWidth;
        qint64 hour;
        double x;
        double width;
    };
    // At width 240 a slot is 10 wide and the bar takes 80 percent, so hour 5 has its centre at 55
    // and starts at 51. At 480 the 16 is capped to 12. At 250 the width 8.33 is rounded down to 8,
    // but x still comes from the unrounded width; at 20 the bar is under 1 and stays unrounded.
    const Case cases[] = {
        {240, 0, 1, 8},
        {240, 5, 51, 8},
        {480, 0, 4, 12},
        {250, 0, 250.0 / 240, 8},
        {20, 0, 20.0 / 240, 20.0 / 24 * 0.8},
        {0, 3, 0, 0},
        {-10, 3, 0, 0},
    };
    for (const Case& c : cases) {
        const DayActivityView::BarSlot slot = DayActivityView::barSlot(c.hour, c.plotWidth);
        EXPECT_NEAR(slot.x, c.x, 1e-9) << c.plotWidth << " " << c.hour;
        EXPECT_NEAR(slot.width, c.width, 1e-9) << c.plotWidth << " " << c.hour;
    }
    EXPECT_DOUBLE_EQ(DayActivityView::hourCenter(0, 240), 5);
}

TEST(DayActivityViewTest, HourUnderThePointer)
{
    DayActivityView view;
    // Hour 7 has no ratio, which makes it a gap between bars that have one.
    for (int i = 0; i < 24; ++i)
        view.bars.append({i == 7 ? std::nullopt : std::optional<double>(0.5), DayActivityView::Tip{}});
    DayActivityView ten;
    ten.bars = view.bars.mid(0, 10);
    struct Case {
        const DayActivityView* view;
        double x;
        double plotWidth;
        std::optional<qint64> hour;
    };
    const DayActivityView empty;
    // The right edge still belongs to the last bar: 23 of 24, or 9 of 10. At 75 the pointer is
    // over hour 7, which is empty.
    const Case cases[] = {
        {&view, 240, 240, 23},
        {&ten, 240, 240, 9},
        {&view, 75, 240, std::nullopt},
        {&view, 0, 240, 0},
        {&view, -0.1, 240, std::nullopt},
        {&view, 241, 240, std::nullopt},
        {&view, 10, 0, std::nullopt},
        {&view, NAN, 240, std::nullopt},
        {&empty, 10, 240, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.view->hour(c.x, c.plotWidth), c.hour) << c.x;
}

// A null ratio is a legal gap, but a ratio written as text or an hour of 6.5 refuses the answer.
TEST(DayActivityViewTest, DecodesStrictly)
{
    const auto decode = [](const char* json) { return DayActivityView::decode(JSONValue::parse(json)); };
    const DayActivityView view = decode(
        R"({"name":"Schritte","color":"#fff","bars":[{"ratio":null},{"ratio":1,"tip":{"clock":"1","value":"v"}}],)"
        R"("ticks":[{"hour":6,"text":"6"}]})");
    EXPECT_EQ(view.bars[0].ratio, std::nullopt);
    EXPECT_EQ(view.bars[1].ratio, 1.0);
    EXPECT_THROW(decode(R"({"name":"n","color":"c","bars":[],"ticks":[{"hour":6.5,"text":"6"}]})"), DecodingError);
    EXPECT_THROW(decode(R"({"name":"n","color":"c","bars":[{"ratio":"1"}],"ticks":[]})"), DecodingError);
}

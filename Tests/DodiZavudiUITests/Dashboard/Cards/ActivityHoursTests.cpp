/*
 * Checks the hourly activity chart by its geometry: bar rectangles for several slot widths, the
 * hour picked by a pointer position, and the place of the tip. One made-up day feeds all the tests
 * and has deliberate holes at hours 3, 5 and 7. Views are resized before they are asked anything,
 * since slots and hit areas derive from the widget's size. The last test saves images to look at.
 */
#include "CardsTestSupport.h"

#include "DodiZavudiUI/Dashboard/Cards/ActivityHours.h"

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using DodiZavudiKit::DayActivityView;

namespace {

// 24 hours: a value in every hour but 3, a tip in every hour but 5, a negative ratio at 7.
DayActivityView day(double ratio = 0.5)
{
    DayActivityView view;
    view.name = QStringLiteral("Steps");
    view.color = QStringLiteral("#3b82f6");
    for (int hour = 0; hour < 24; ++hour) {
        DayActivityView::Bar bar;
        // Hour 3 gets no ratio, which is not the same as zero: it has no bar and cannot be
        // hovered, while the negative hour 7 still has a bar of height 0.
        if (hour != 3)
            bar.ratio = hour == 7 ? -0.2 : ratio;
        if (hour != 5)
            bar.tip =
                DayActivityView::Tip{QStringLiteral("%1:00").arg(hour), QStringLiteral("%1 steps").arg(hour * 100)};
        view.bars.append(bar);
    }
    view.ticks = {{0, QStringLiteral("0")},
                   {6, QStringLiteral("6")}, {12, QStringLiteral("12")}, {18, QStringLiteral("18")}};
    return view;
}

class ActivityHoursTest : public UITest::DashboardFixture {};

} // namespace

TEST_F(ActivityHoursTest, BarsFollowTheSlotWidth)
{
    struct Case {
        double slot;
        double ratio;
        double x; // of hour 1, in the plot
        double width;
        double height;
    };
    // A tenth of the slot is left free on either side. At 25 that leaves 20, capped to 12, so the
    // bar starts at 2.5 + 4 = 6.5. At 5.5 the width 4.4 becomes 4 but the start stays at 0.55.
    // Heights are shares of 114 points: 0.5 gives 57 and 0.01 gives 1.14.
    const Case cases[] = {
        {25, 0.5, 25 + 6.5, 12, 57},      // capped at 12 and centred after the gaps
        {5.5, 0.5, 5.5 + 0.55, 4, 57},    // 4.4 cut to whole points
        {1.25, 0.5, 1.25 + 0.125, 1, 57}, // at one point or less nothing is cut
        {25, 0.01, 25 + 6.5, 12, 1.14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        ActivityHours view(day(c.ratio));
        // Works backwards from the wanted slot to the widget's width. The slots used give whole
        // widths, so rounding does not shift them.
        view.resize(int(std::round(c.slot * 24 + 2 * ActivityHoursStyle::insetSide)),
                    int(ActivityHoursStyle::viewHeight));
        // Hour 1 rather than 0, so that an error in the slot width shows up in x.
        const std::optional<QRectF> bar = view.barRect(1);
        ASSERT_TRUE(bar);
        EXPECT_NEAR(bar->left() - view.plotRect().left(), c.x, 1e-9);
        EXPECT_NEAR(bar->width(), c.width, 1e-9);
        EXPECT_NEAR(bar->height(), c.height, 1e-9);
        EXPECT_NEAR(bar->bottom(), ActivityHoursStyle::insetTop + ActivityHoursStyle::plotHeight, 1e-9);
        EXPECT_FALSE(view.barRect(3)) << "an hour without a value draws nothing";
        EXPECT_EQ(view.barRect(7)->height(), 0) << "a negative ratio is no height";
    }
}

TEST_F(ActivityHoursTest, HoverSelectsWithinThePlotBandAndOnlyHoursWithValues)
{
    ActivityHours view(day());
    view.resize(612, 152); // 25 per hour
    // The middle of hour 2: a 6 point inset plus two and a half slots, 68.5.
    const double overHour2 = 6 + 2.5 * 25;
    struct Case {
        QPointF at;
        std::optional<qint64> hour;
    };
    // The band includes both its ends, y 8 and y 122. At x 606 the division gives 600 / 25 = 24,
    // one past the last hour, and is held at 23.
    const Case cases[] = {
        {{overHour2, 7}, std::nullopt},
        {{overHour2, 8}, 2},
        {{overHour2, 122}, 2},
        {{overHour2, 123}, std::nullopt},
        {{6 + 3.5 * 25, 60}, std::nullopt}, // hour 3 has no value
        {{606, 60}, 23},                    // the plot's right edge is the last hour
        {{3, 60}, std::nullopt},            // in the inset, left of the plot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.at.x()).arg(c.at.y()).toStdString());
        // Selects hour 2 first, so an empty result proves that the old selection was cleared.
        view.pointAt({overHour2, 60});
        view.pointAt(c.at);
        EXPECT_EQ(view.hoverHour(), c.hour);
    }
    view.pointAt({overHour2, 60});
    view.leave();
    EXPECT_EQ(view.hoverHour(), std::nullopt);
}

TEST_F(ActivityHoursTest, TipShowsBesideTheSlotAndFlipsAtTheEdges)
{
    ActivityHours view(day());
    view.resize(612, 152);
    view.pointAt({6 + 2.5 * 25, 40});
    std::optional<QRectF> tip = view.tipFrame();
    ASSERT_TRUE(tip);
    // 10 points right of the slot's centre at 68.5, and 10 below the pointer at y 40.
    EXPECT_DOUBLE_EQ(tip->left(), 6 + 2.5 * 25 + 10);
    EXPECT_DOUBLE_EQ(tip->top(), 50);
    EXPECT_GE(tip->width(), ActivityHoursStyle::tipMinWidth);

    // The centre is now 568.5, only 43.5 from the right edge, and 42 points remain below the
    // pointer, so the tip flips both ways.
    view.pointAt({6 + 22.5 * 25, 110});
    tip = view.tipFrame();
    ASSERT_TRUE(tip);
    EXPECT_DOUBLE_EQ(tip->right(), 6 + 22.5 * 25 - 10) << "flipped left of the slot centre";
    EXPECT_LE(tip->bottom(), 110 - 10 + 1e-9) << "and above the pointer";

    view.pointAt({6 + 5.5 * 25, 40});
    EXPECT_EQ(view.hoverHour(), 5);
    EXPECT_FALSE(view.tipFrame()) << "an hour without a tip is highlighted without one";
}

TEST_F(ActivityHoursTest, Renders)
{
    DayActivityView unparsable = day(0.7);
    unparsable.color = QStringLiteral("not a colour");
    UITest::renderView(QStringLiteral("activity-hours"), 420, [] {
        auto* view = new ActivityHours(day(0.6));
        return view;
    });
    const QImage image =
        UITest::renderView(QStringLiteral("activity-hours-muted"), 420, [&] { return new ActivityHours(unparsable); });
    EXPECT_FALSE(image.isNull());
    ActivityHours hovered(day(0.8));
    hovered.resize(420, 152);
    // 420 less two insets of 6 leaves 408, or 17 per hour, so this points at the middle of hour
    // 10.
    hovered.pointAt({6 + 10.5 * (408.0 / 24), 50});
    QImage shot(hovered.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it has to be filled before the widget is drawn over
    // it.
    shot.fill(Qt::white);
    hovered.render(&shot);
    EXPECT_TRUE(shot.save(UITest::renderFolder(QStringLiteral("cards")) + QStringLiteral("/activity-hours-hover.png")));
}

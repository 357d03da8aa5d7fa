// The route map through its behaviour: segment colours, scale and tip, the map drag, the metric tabs,
// the workout reset, the no-data note and the gate in front of the map picture.
#include "DodiZavudiUITests/Dashboard/Workout/WorkoutFixtures.h"
#include "DodiZavudiUITests/UITestSupport.h"

#include "DodiZavudiKit/App/Consent/OnlineConsent.h"
#include "DodiZavudiUI/Components/ChartCardParts.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Workout/RouteMapBackground.h"
#include "DodiZavudiUI/Dashboard/Workout/RouteSlider.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutRouteMap.h"
#include "Platform/Defaults.h"

#include <QLayout>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using DodiZavudiKit::RouteMapSetting;
using DodiZavudiKit::WorkoutRouteView;

namespace {

// A straight route across the middle of the route space, from x 100 to 540, one readout per point.
WorkoutRouteView straight(qsizetype n = 5)
{
    // With the default of five points the x values are 100, 210, 320, 430 and 540, and progress
    // runs 0, 0.25, 0.5, 0.75, 1. The tests below derive their expected ratios from these numbers.
    WorkoutRouteView route;
    route.aria = QStringLiteral("Route");
    route.metrics = {{QStringLiteral("hr"), QStringLiteral("Heart rate")},
                      {QStringLiteral("plain"), QStringLiteral("Route")}};
    route.defaultMetric = QStringLiteral("hr");
    route.position = QStringLiteral("Position");
    for (qsizetype i = 0; i < n; ++i) {
        // A single point would divide by zero, so it gets progress 0.
        const double t = n > 1 ? double(i) / double(n - 1) : 0;
        route.points.append({100 + 440 * t, 140});
        route.progress.append(t);
        route.readouts.append(
            {QStringLiteral("0:%1").arg(i), QStringLiteral("%1 km").arg(i), QStringLiteral("5:00 /km"), std::nullopt,
                                                                                           std::nullopt, std::nullopt});
    }
    // The series positions repeat the progress values, so the linked x a drag reports equals its
    // ratio.
    route.seriesX = QList<std::optional<double>>();
    for (const double t : route.progress)
        route.seriesX->append(t);
    // An area is needed for a map plan; one test resets it to show that the plan then goes away.
    route.mapRect = WorkoutRouteView::Rect{0.52, 0.35, 0.001, 0.0005};
    return route;
}

// Lays maps out in one host window and finds their parts by type or accessible name. The consent
// and map settings live in the standard defaults, which outlast a single test, so both keys are
// removed before and after each one.
class WorkoutRouteMapTest : public UITest::DashboardFixture {
protected:
    void SetUp() override
    {
        DashboardFixture::SetUp();
        defaults().remove(RouteMapSetting::key);
        defaults().remove(DodiZavudiKit::OnlineConsent::key);
    }
    void TearDown() override
    {
        defaults().remove(RouteMapSetting::key);
        defaults().remove(DodiZavudiKit::OnlineConsent::key);
        DashboardFixture::TearDown();
    }
    static Platform::Defaults& defaults() { return Platform::Defaults::standard(); }

    // The map laid out with its box `width` points wide, shown `height` high.
    WorkoutRouteMap* map(const WorkoutRouteView& view, int width = 640, int height = 500)
    {
        // The window owns the map, so a test that builds two keeps both until the host goes,
        // unless it deletes one itself.
        host.window.resize(width, 600);
        auto* made = new WorkoutRouteMap(view, &host.window);
        made->setWorkout(QStringLiteral("run"));
        made->setGeometry(0, 0, width, height);
        host.show();
        // The layout is applied at once, so box sizes and the marker can be read without running
        // the event loop.
        made->layout()->activate();
        return made;
    }

    // The marker's slider, named for the route's position text.
    static RouteSlider* slider(const WorkoutRouteMap* made)
    {
        // Lookup goes through the accessible name, so it also depends on the map naming its slider
        // with the view's position text.
        return TestSupport::widgetNamed<RouteSlider>(made, made->view().position);
    }
    static RouteMapBackground* background(const WorkoutRouteMap* made)
    {
        return UITest::oneOfType<RouteMapBackground>(made);
    }
    // The no-data note, while it shows.
    static EmptyNote* note(const WorkoutRouteMap* made) { return UITest::shownOfType<EmptyNote>(made); }

    UITest::Host host{QSize(640, 600)};
};

} // namespace

TEST(WorkoutRouteMapRulesTest, SegmentColoursFallBackToMutedOneByOne)
{
    // Five points make four segments, but only three colours are given and the second can't be
    // parsed. The second and the missing fourth each become muted, while their neighbours keep
    // their own colour.
    WorkoutRouteView route = straight(5);
    route.colors[QStringLiteral("hr")] = {QStringLiteral("#ff0000"), QStringLiteral("not a colour"),
                                                                                    QStringLiteral("#00ff0080")};
    const QColor muted(Qt::gray);
    // The eight-digit colour is read with alpha last, as in CSS: 80 hex is an alpha of 128.
    // QColor's own string form would take the first pair as alpha.
    QColor halfGreen(0, 255, 0);
    halfGreen.setAlpha(128);
    EXPECT_EQ(WorkoutRouteMap::segmentColors(route, QStringLiteral("hr"), muted),
                                             (QList<QColor>{QColor(255, 0, 0), muted, halfGreen, muted}));
    // A metric without any colours still gets one muted entry per segment, and a single point has
    // no segment to colour.
    EXPECT_EQ(WorkoutRouteMap::segmentColors(route, QStringLiteral("pace"), muted), QList<QColor>(4, muted));
    EXPECT_TRUE(WorkoutRouteMap::segmentColors(straight(1), QStringLiteral("hr"), muted).isEmpty());
}

TEST(WorkoutRouteMapRulesTest, MetricFallsBackToTheDefaultAndPlainIsThinner)
{
    const WorkoutRouteView route = straight();
    EXPECT_EQ(WorkoutRouteMap::metric(route, QStringLiteral("plain")), QStringLiteral("plain"));
    // A metric the route doesn't list is replaced by the route's default, hr.
    EXPECT_EQ(WorkoutRouteMap::metric(route, QStringLiteral("cadence")), QStringLiteral("hr"));
    WorkoutRouteView bare = route;
    bare.metrics.clear();
    EXPECT_EQ(WorkoutRouteMap::metric(bare, QStringLiteral("hr")), QStringLiteral("hr"));
    EXPECT_EQ(WorkoutRouteMap::lineWidth(QStringLiteral("plain")), 2.2);
    EXPECT_EQ(WorkoutRouteMap::lineWidth(QStringLiteral("hr")), 3);
}

TEST(WorkoutRouteMapRulesTest, TipFlipsLeftPastSixtyTwoPercent)
{
    // The tip is centred vertically on the marker, so y 140 and a height of 60 give a top of 110.
    // The side depends on the second argument, the x in route units: 396 / 640 is 0.619 and stays
    // right at 396 + 10, while 400 / 640 flips to a right edge of 390.
    const QSizeF tip(120, 60);
    // 400 route units is 0.625 of the width: the tip's right edge 10 points left of the marker.
    EXPECT_EQ(WorkoutRouteMap::tipRect({400, 140}, 400, tip), QRectF(270, 110, 120, 60));
    EXPECT_EQ(WorkoutRouteMap::tipRect({396, 140}, 396, tip), QRectF(406, 110, 120, 60));
    // Not moved back into the box: the clip cuts it.
    EXPECT_EQ(WorkoutRouteMap::tipRect({10, 5}, 20, tip), QRectF(20, -25, 120, 60));
}

TEST_F(WorkoutRouteMapTest, RouteSpaceScalesWithTheBox)
{
    // The one point sits in the middle of the 640 by 280 route space, so the marker must land in
    // the middle of the box at either scale. At width 320 the box is 140 high and the marker is at
    // 160, 70.
    WorkoutRouteView centre = straight(1);
    centre.points = {{320, 140}};
    for (const int width : {640, 320}) {
        WorkoutRouteMap* made = map(centre, width);
        ASSERT_EQ(made->mapBox()->width(), width);
        EXPECT_EQ(made->mapBox()->height(), width * 280 / 640);
        EXPECT_EQ(made->marker(), QPointF(width / 2.0, width * 140 / 640.0));
        ASSERT_TRUE(made->tipRect()) << "one point still has its readout";
        EXPECT_EQ(made->tipRect()->left(), width / 2.0 + 10);
        // Deleted before the next round, so only one map is in the window at a time.
        delete made;
    }
}

TEST_F(WorkoutRouteMapTest, AFarDragSnapsToTheRouteAndTheHandFollowsIt)
{
    WorkoutRouteMap* made = map(straight());
    // Both signals are watched from before the first press, so the counts below cover the whole
    // drag.
    QSignalSpy ratios(made, &WorkoutRouteMap::ratioChanged);
    QSignalSpy linked(made, &WorkoutRouteMap::linkedXChanged);
    QWidget* box = made->mapBox();
    EXPECT_EQ(box->cursor().shape(), Qt::OpenHandCursor);

    // The nearest place on the route is its end at x 540, hence ratio 1 although the press is 60
    // points further right.
    UITest::press(box, {600, 10}); // beyond the route's end, far above it
    EXPECT_TRUE(made->dragging());
    EXPECT_EQ(box->cursor().shape(), Qt::ClosedHandCursor);
    EXPECT_EQ(made->state().ratio, 1);
    // The vertical distance doesn't matter on a level route: x 320 gives (320 - 100) / 440 = 0.5.
    UITest::move(box, {320, 270}, Qt::LeftButton);
    EXPECT_EQ(made->state().ratio, 0.5);
    UITest::move(box, {320, 10}, Qt::LeftButton); // the same route place: no report
    // Letting go far outside ends the drag but doesn't move the marker, so the ratio stays at 0.5
    // and no third report comes.
    UITest::release(box, {-200, -200});
    EXPECT_FALSE(made->dragging());
    EXPECT_EQ(box->cursor().shape(), Qt::OpenHandCursor);

    // Two reports for three pointer positions: 1 from the press and 0.5 from the first move.
    ASSERT_EQ(ratios.count(), 2);
    EXPECT_EQ(ratios[1][0].toDouble(), 0.5);
    ASSERT_EQ(linked.count(), 2);
    EXPECT_EQ(linked[1][0].value<std::optional<double>>(), 0.5);
    // The slider counts in thousandths of the route, so ratio 0.5 shows as 500.
    EXPECT_EQ(slider(made)->value(), 500);
    EXPECT_EQ(slider(made)->valueText(), QStringLiteral("0:2, 2 km")) << "the readout at the middle sample";
}

TEST_F(WorkoutRouteMapTest, DragsNeedTwoPoints)
{
    // With one point there is no stretch to drag along, so a press on the box neither moves the
    // ratio from 0 nor reports anything.
    WorkoutRouteMap* made = map(straight(1));
    QSignalSpy ratios(made, &WorkoutRouteMap::ratioChanged);
    UITest::press(made->mapBox(), {600, 140});
    UITest::release(made->mapBox(), {600, 140});
    EXPECT_EQ(made->state().ratio, 0);
    EXPECT_EQ(ratios.count(), 0);
}

TEST_F(WorkoutRouteMapTest, OnlyMovesWithinOneWorkoutAreReported)
{
    WorkoutRouteView route = straight();
    // Only the plain metric has a no-data text, so the note appearing later proves that the tab
    // changed the metric.
    route.noPoints[QStringLiteral("plain")] = QStringLiteral("No data");
    WorkoutRouteMap* made = map(route);
    QSignalSpy ratios(made, &WorkoutRouteMap::ratioChanged);
    // 250 slider steps are 250 thousandths, so the marker goes to 0.25 and one report is sent.
    slider(made)->step(250);
    ASSERT_EQ(ratios.count(), 1);

    // A metric from the tabs changes the colours, not the position.
    auto* plain = TestSupport::widgetNamed<DashboardButton>(made, QStringLiteral("Route"), QAccessible::Button);
    ASSERT_NE(plain, nullptr);
    UITest::click(plain);
    EXPECT_EQ(made->metric(), QStringLiteral("plain"));
    EXPECT_EQ(made->state().ratio, 0.25);
    ASSERT_NE(note(made), nullptr);
    EXPECT_EQ(note(made)->plainText(), QStringLiteral("No data"));

    // A different workout id puts the marker back to the start but leaves the chosen metric alone.
    // Setting the same id again changes nothing.
    made->setWorkout(QStringLiteral("ride"));
    EXPECT_EQ(made->state().ratio, 0);
    EXPECT_EQ(slider(made)->value(), 0);
    EXPECT_EQ(made->metric(), QStringLiteral("plain")) << "the metric stays";
    made->setWorkout(QStringLiteral("ride"));
    EXPECT_EQ(ratios.count(), 1) << "neither the metric nor the reset is reported";

    // One step from the start gives 0.001; if the reset had only changed the display, this would
    // report 0.251.
    slider(made)->step(1);
    ASSERT_EQ(ratios.count(), 2);
    EXPECT_EQ(ratios[1][0].toDouble(), 0.001);
}

TEST_F(WorkoutRouteMapTest, NoteGetsRoomBelowOnlyWhenLast)
{
    WorkoutRouteView route = straight();
    // hr is the default metric, so the note shows without a click on a tab.
    route.noPoints[QStringLiteral("hr")] = QStringLiteral("No heart rate along this route.");
    WorkoutRouteMap* made = map(route);
    ASSERT_NE(note(made), nullptr);
    // The height is taken before and after on the same map, so the 10 points can only come from
    // being last. The map without a note below must keep its height.
    const int before = made->sizeHint().height();
    made->setIsLast(true);
    EXPECT_EQ(made->sizeHint().height(), before + 10);

    WorkoutRouteMap* without = map(straight());
    EXPECT_EQ(note(without), nullptr);
    const int plain = without->sizeHint().height();
    without->setIsLast(true);
    EXPECT_EQ(without->sizeHint().height(), plain);
}

TEST_F(WorkoutRouteMapTest, MapPictureOnlyBehindTheGate)
{
    // SetUp removed the consent key, so the question counts as unanswered here and no plan is
    // made.
    WorkoutRouteMap* made = map(straight());
    EXPECT_EQ(made->mapPlan(), std::nullopt) << "the consent question is unanswered";
    EXPECT_EQ(background(made)->plan(), std::nullopt);

    // The map isn't touched between this write and the checks: the plan must follow the stored
    // value by itself, and the background must receive the same one.
    defaults().setBoolean(DodiZavudiKit::OnlineConsent::key, true);
    ASSERT_TRUE(made->mapPlan());
    EXPECT_EQ(made->mapPlan()->pixelWidth, 640);
    EXPECT_FALSE(made->mapPlan()->dark);
    EXPECT_EQ(background(made)->plan(), made->mapPlan()) << "followed live";

    // Until here the map setting had no stored value and the plan existed, so an absent setting
    // counts as on. Only an explicit false turns the picture off.
    defaults().setBoolean(RouteMapSetting::key, false);
    EXPECT_EQ(background(made)->plan(), std::nullopt);
    defaults().setBoolean(RouteMapSetting::key, true);
    EXPECT_TRUE(background(made)->plan());

    // Consent and setting are both on at this point, so the missing area alone removes the plan.
    WorkoutRouteView noArea = straight();
    noArea.mapRect.reset();
    made->setView(noArea);
    EXPECT_EQ(background(made)->plan(), std::nullopt);

    // This view has its area again and differs from the first map only in width: a box 79 points
    // wide gets no plan.
    WorkoutRouteMap* narrow = map(straight(), 79);
    EXPECT_EQ(narrow->mapPlan(), std::nullopt);
}

TEST_F(WorkoutRouteMapTest, DarkAppearanceAsksForADarkPicture)
{
    // Without consent there would be no plan whose appearance could be checked.
    defaults().setBoolean(DodiZavudiKit::OnlineConsent::key, true);
    pin({.dark = true});
    WorkoutRouteMap* made = map(straight());
    ASSERT_TRUE(made->mapPlan());
    EXPECT_TRUE(made->mapPlan()->dark);
}

TEST_F(WorkoutRouteMapTest, ABoxSqueezedThenGrownAtOneWidthDrawsItsWholeRoute)
{
    // The route runs straight down at x 320. In a box 640 wide one route unit is one point, so the
    // rows sampled below are also route heights, and the single segment is coloured red.
    WorkoutRouteView down = straight(2);
    down.points = {{320, 20}, {320, 260}};
    down.colors[QStringLiteral("hr")] = {QStringLiteral("#ff0000")};
    // First shown squeezed, as on a page still being laid out.
    WorkoutRouteMap* made = map(down, 640, 150);
    // Grabs the box as drawn and asks for pure red in the middle column, where the line runs.
    const auto redAt = [&](int y) { return made->mapBox()->grab().toImage().pixelColor(320, y) == QColor(Qt::red); };
    ASSERT_LT(made->mapBox()->height(), 250) << "squeezed below the route's lower end";
    EXPECT_TRUE(redAt(30));

    // The width stays at 640 and only the height grows. A drawing kept for its width alone would
    // still end at the squeezed height, and row 250 would have no red.
    made->setGeometry(0, 0, 640, 500);
    made->layout()->activate();
    ASSERT_EQ(made->mapBox()->size(), QSize(640, 280));
    EXPECT_TRUE(redAt(30));
    EXPECT_TRUE(redAt(250)) << "the part below the squeezed height";
}

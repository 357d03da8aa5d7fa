// Loading the map picture behind a route, step by step on a manual clock with a fake network watch
// and snapshotter: cache hits, width steps, appearance, waiting for the network, cancellation, the
// cache's bound.
#include "DodiZavudiUITests/Dashboard/Workout/RouteMapFakes.h"
#include "DodiZavudiUITests/UITestSupport.h"

#include "DodiZavudiUI/Dashboard/Workout/RouteMapSnapshot.h"

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using namespace std::chrono_literals;
using DodiZavudiKit::RouteMapSnapshotPlan;
using DodiZavudiKit::WorkoutRouteView;

namespace {

// Builds a plan from a map rectangle alone; another `x` makes another route and so another cache
// key. Widths are rounded up to steps: 600, 620 and 640 all ask for 640 points, 650 asks for 720.
// The result of make() is dereferenced unchecked, so the arguments have to describe a route that
// yields a plan.
RouteMapSnapshotPlan plan(double width, bool dark = false, double x = 0.52)
{
    WorkoutRouteView route;
    route.mapRect = WorkoutRouteView::Rect{x, 0.35, 0.001, 0.0005};
    return *RouteMapSnapshotPlan::make(route, width, dark, true);
}

// Gives the picture the fake snapshotter would answer for this plan, so a cache filled by hand
// holds the right size and colours.
QImage pictureFor(const RouteMapSnapshotPlan& shown)
{
    return RouteMapTest::FakeSnapshotter::picture(RouteMapSnapshot::request(shown));
}

class RouteMapBackgroundTest : public UITest::DashboardFixture {
protected:
    // The services go into the environment before the view is built, so its first load already
    // uses the fakes.
    RouteMapBackground* background(std::optional<RouteMapSnapshotPlan> first, std::optional<QString> credit = {})
    {
        host.environment().set(RouteMapKeys::routeMapServices, fakes.services());
        auto* made = new RouteMapBackground(std::move(first), std::move(credit), &host.window);
        made->setGeometry(0, 0, 640, 280);
        host.show();
        return made;
    }
    // Lets the animation clock step the fade, too.
    void animated() { pin({}, false); }
    // Moves the snapshot delay, the network wait and the fade together, because all of them run on
    // this one clock. No real time passes.
    void advance(std::chrono::milliseconds by) { fakes.clock.advance(by); }

    // Declared before `host` so that it is destroyed after it: the services handed to the view are
    // raw pointers into this object, and the view lives in the host's window.
    RouteMapTest::Services fakes;
    UITest::Host host{QSize(640, 280)};
};

} // namespace

TEST_F(RouteMapBackgroundTest, CachedPictureShowsAtOnceWithoutTheNetwork)
{
    const RouteMapSnapshotPlan shown = plan(600);
    fakes.cache.insert(shown.cacheKey(), pictureFor(shown));
    RouteMapBackground* made = background(shown);
    ASSERT_TRUE(made->image());
    // The plan asks for 600, and the picture has the width of its step.
    EXPECT_EQ(made->image()->width(), 640);
    EXPECT_EQ(made->shown(), shown);
    EXPECT_EQ(made->fade(), 1);
    EXPECT_TRUE(fakes.snapshotter.requests.isEmpty());
    EXPECT_EQ(fakes.clock.pendingTimers(), 0) << "no wait for a path report";
    EXPECT_FALSE(made->online());
    // The id joins the cache key and the online flag, so a change of either one starts a new load.
    EXPECT_EQ(made->taskId(), shown.cacheKey() + QStringLiteral("|false"));
}

TEST_F(RouteMapBackgroundTest, WidthStepsShareAPictureAndANewStepReplacesItWithoutFade)
{
    animated();
    // Reporting before the view exists lets the request go out at once, without the wait for a
    // first report.
    fakes.network.report(true);
    RouteMapBackground* made = background(plan(600));
    ASSERT_EQ(fakes.snapshotter.requests.size(), 1);
    EXPECT_EQ(fakes.snapshotter.requests[0].size, QSize(640, 280));
    EXPECT_EQ(made->image(), std::nullopt);
    // The fake answers after exactly 100 ms, so the picture has just arrived and its fade is at
    // the beginning.
    advance(100ms);
    ASSERT_TRUE(made->image());
    EXPECT_LT(made->fade(), 0.5) << "the first picture fades in";
    advance(260ms);
    EXPECT_EQ(made->fade(), 1);

    made->setPlan(plan(620)); // the same 640-point step
    EXPECT_EQ(fakes.snapshotter.requests.size(), 1);

    made->setPlan(plan(650));
    ASSERT_EQ(fakes.snapshotter.requests.size(), 2);
    // The height grows with the width step: 640 by 280 and 720 by 315 have the same proportions.
    EXPECT_EQ(fakes.snapshotter.requests[1].size, QSize(720, 315));
    ASSERT_TRUE(made->image()) << "the old picture stays while the new width loads";
    EXPECT_EQ(made->image()->width(), 640);
    advance(100ms);
    EXPECT_EQ(made->image()->width(), 720);
    EXPECT_EQ(made->fade(), 1) << "a picture replaces another without a fade";
    // Each width step is cached under its own key, so loading the wider picture does not push out
    // the narrower one.
    EXPECT_TRUE(fakes.cache.image(plan(600).cacheKey()));
    EXPECT_TRUE(fakes.cache.image(plan(650).cacheKey()));
}

TEST_F(RouteMapBackgroundTest, DarkAppearanceClearsAndFadesTheDarkPictureIn)
{
    animated();
    fakes.network.report(true);
    RouteMapBackground* made = background(plan(640));
    // Covers the 100 ms of the snapshot and the whole fade after it.
    advance(400ms);
    ASSERT_TRUE(made->image());
    EXPECT_DOUBLE_EQ(made->imageOpacity(), 0.55);

    made->setPlan(plan(640, true));
    // Unlike a new width, a new appearance must not keep the old picture, or a light map would
    // stay behind a dark card.
    EXPECT_EQ(made->image(), std::nullopt) << "another appearance is another picture";
    EXPECT_EQ(made->shown(), std::nullopt);
    // The opacity follows the plan at once, even while there is no picture yet.
    EXPECT_DOUBLE_EQ(made->imageOpacity(), 0.45);
    advance(100ms);
    ASSERT_TRUE(made->image());
    EXPECT_LT(made->fade(), 0.5);
    advance(260ms);
    EXPECT_EQ(made->fade(), 1);

    // Back to light: that picture is cached and shows at once.
    made->setPlan(plan(640));
    ASSERT_TRUE(made->image());
    EXPECT_EQ(made->shown(), plan(640));
    EXPECT_EQ(made->fade(), 1);
    // One request for light and one for dark; the return to light added none.
    EXPECT_EQ(fakes.snapshotter.requests.size(), 2);
}

TEST_F(RouteMapBackgroundTest, WithoutAPathReportItWaitsASecondThenTakesNoPicture)
{
    animated();
    RouteMapBackground* made = background(plan(640));
    // Nineteen of the twenty 50 ms waits are over, and the last one is still pending.
    advance(950ms);
    EXPECT_EQ(fakes.clock.pendingTimers(), 1) << "still waiting";
    advance(50ms);
    EXPECT_EQ(fakes.clock.pendingTimers(), 0) << "twenty waits of 50 ms";
    EXPECT_TRUE(fakes.snapshotter.requests.isEmpty());
    EXPECT_EQ(made->image(), std::nullopt);

    // The network comes up: the view learns it on a later turn, reloads and the picture fades in.
    fakes.network.report(true);
    // The report alone starts nothing, because the view hears of it through the event loop. The
    // request appears after processEvents().
    EXPECT_TRUE(fakes.snapshotter.requests.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_TRUE(made->online());
    ASSERT_EQ(fakes.snapshotter.requests.size(), 1);
    advance(100ms);
    ASSERT_TRUE(made->image());
    EXPECT_LT(made->fade(), 0.5);
}

TEST_F(RouteMapBackgroundTest, KnownOfflineTakesNoPictureAndDoesNotWait)
{
    fakes.network.report(false);
    RouteMapBackground* made = background(plan(640));
    // A report of no network is an answer, unlike no report at all, so there is nothing to wait
    // for.
    EXPECT_EQ(fakes.clock.pendingTimers(), 0);
    EXPECT_TRUE(fakes.snapshotter.requests.isEmpty());
    EXPECT_EQ(made->image(), std::nullopt);
}

TEST_F(RouteMapBackgroundTest, PictureOfACancelledLoadIsDropped)
{
    fakes.network.report(true);
    RouteMapBackground* made = background(plan(640, false, 0.1));
    advance(50ms);
    // The first load is due at 100 ms and this one, started at 50 ms, at 150 ms. The next step
    // reaches the first arrival alone, and the one after it the second.
    made->setPlan(plan(640, false, 0.2));
    advance(50ms); // the first picture arrives
    EXPECT_EQ(made->image(), std::nullopt);
    EXPECT_FALSE(fakes.cache.image(plan(640, false, 0.1).cacheKey())) << "not cached either";
    advance(50ms);
    ASSERT_TRUE(made->image());
    EXPECT_EQ(made->shown(), plan(640, false, 0.2));

    // Leaving the screen cancels too.
    made->setPlan(plan(640, false, 0.3));
    made->hide();
    advance(100ms);
    EXPECT_EQ(made->image(), std::nullopt);
    EXPECT_FALSE(fakes.cache.image(plan(640, false, 0.3).cacheKey()));

    // So does taking the plan away, which also shows nothing at once.
    made->show();
    made->setPlan(std::nullopt);
    EXPECT_EQ(made->image(), std::nullopt);
    advance(100ms);
    EXPECT_EQ(made->image(), std::nullopt);
}

TEST_F(RouteMapBackgroundTest, PictureFinishedAfterGoingOfflineIsShownNotCached)
{
    fakes.network.report(true);
    RouteMapBackground* made = background(plan(640));
    // The request is already under way when the network goes, so its picture still arrives at 100
    // ms.
    fakes.network.report(false);
    advance(100ms);
    ASSERT_TRUE(made->image());
    EXPECT_FALSE(fakes.cache.image(plan(640).cacheKey()));
    // The reload for the offline flag keeps what is on screen.
    QCoreApplication::processEvents();
    EXPECT_FALSE(made->online());
    EXPECT_TRUE(made->image());
    // The reload ran offline, so it kept the picture without asking for another.
    EXPECT_EQ(fakes.snapshotter.requests.size(), 1);
}

TEST_F(RouteMapBackgroundTest, FailedSnapshotShowsNothingAndIsNotRetried)
{
    fakes.network.report(true);
    fakes.snapshotter.answers = false;
    RouteMapBackground* made = background(plan(640));
    // Five times the snapshot delay, so a retry would have had time to show up in the requests.
    advance(500ms);
    EXPECT_EQ(made->image(), std::nullopt);
    EXPECT_EQ(fakes.snapshotter.requests.size(), 1);
}

TEST_F(RouteMapBackgroundTest, ThirtyFirstPictureEvictsTheLeastRecentlyUsed)
{
    RouteMapImageCache& cache = fakes.cache;
    // Each index moves the route by 0.01, which gives every entry its own key. The pictures can be
    // the same, as just the keys matter here.
    const auto key = [](int i) { return plan(640, false, 0.01 * i).cacheKey(); };
    for (int i = 0; i < RouteMapImageCache::limit; ++i)
        cache.insert(key(i), pictureFor(plan(640)));
    // Looking a picture up counts as using it. Key 0 was the oldest entry; after this line key 1
    // is, and the next insert drops that one.
    EXPECT_TRUE(cache.image(key(0))); // used again: now the most recent
    cache.insert(key(30), pictureFor(plan(640)));
    EXPECT_TRUE(cache.image(key(0)));
    EXPECT_FALSE(cache.image(key(1)));
    for (int i = 2; i <= 30; ++i)
        EXPECT_TRUE(cache.image(key(i))) << i;

    // Showing the evicted plan takes a new snapshot.
    fakes.network.report(true);
    // 0.01 is the position of key 1, the entry that was evicted.
    background(plan(640, false, 0.01));
    EXPECT_EQ(fakes.snapshotter.requests.size(), 1);
}

TEST_F(RouteMapBackgroundTest, CreditOnlyOverAPictureAndOnlyWhenNotEmpty)
{
    const RouteMapSnapshotPlan shown = plan(640);
    fakes.cache.insert(shown.cacheKey(), pictureFor(shown));
    // Cuts out the bottom right corner, where the credit is drawn.
    const auto corner = [](QWidget* widget) {
        return UITest::drawn(widget).copy(QRect(widget->width() - 140, widget->height() - 24, 140, 24));
    };
    RouteMapBackground* credited = background(shown, QStringLiteral("Map data: demo"));
    const QImage withCredit = corner(credited);
    credited->setCredit(QString());
    // The picture behind is the same both times, so a difference in this corner can come from the
    // credit alone.
    EXPECT_NE(corner(credited), withCredit);

    // The plan goes before the credit returns, so the text is set on a view that has no picture.
    credited->setPlan(std::nullopt);
    credited->setCredit(QStringLiteral("Map data: demo"));
    const QImage nothing = UITest::drawn(credited);
    // Looks at every fourth pixel each way. The assertion ends the test at the first drawn pixel
    // instead of reporting thousands.
    for (int y = 0; y < nothing.height(); y += 4)
        for (int x = 0; x < nothing.width(); x += 4)
            ASSERT_EQ(qAlpha(nothing.pixel(x, y)), 0) << "no plan shows nothing, not even the credit";
}

TEST(NoMapSnapshotterTest, AnswersNoPictureAtOnce)
{
    Platform::NoMapSnapshotter none;
    auto task = none.snapshot({QRectF(0.5, 0.35, 0.001, 0.0005), QSize(640, 280), false});
    // Being ready here also means that the coroutine below finishes before its call returns.
    // `answered` is then set without an event loop, and the reference to it cannot outlive the
    // variable.
    ASSERT_TRUE(task.isReady());
    bool answered = false;
    [](QCoro::Task<std::optional<QImage>> running, bool& flag) -> QCoro::Task<> {
        flag = !(co_await std::move(running)).has_value();
    }(std::move(task), answered);
    EXPECT_TRUE(answered);
}

/*
 * Drives the chart focus store end to end: a real store sends its requests to a running
 * StandInCore filled by startDemo, so requests, answers and their decoding are exercised together.
 * The core is started once for the suite and shared through a static pointer, while each test
 * builds its own store with no debounce. Store calls that return a task are run to their end with
 * runTask before the checks; work the store starts by itself is polled with waitUntil. What a test
 * makes the core do, such as fetching extras, stays in effect for the tests after it.
 */
#include "TestSupport/RunTask.h"
#include "TestSupport/StandInCore.h"

#include "DodiZavudiKit/Chart/ChartFocusStore.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The stand-in core with its demo data, shared by the tests of this file.
class ChartFocusStandInTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Leaving early keeps the pointer null, which SetUp turns into a skip of each test.
        if (!TestSupport::StandInCore::bundled())
            return;
        core = new TestSupport::StandInCore();
        core->start();
        // Run to its end here, because every test below queries the data this call loads.
        TestSupport::runTask(core->backend->startDemo(std::chrono::milliseconds(30s)), 120s);
    }
    static void TearDownTestSuite()
    {
        // Deleting null is harmless, so a suite that never started a core needs no check. Clearing
        // the pointer leaves nothing dangling if the suite is set up again in the same process.
        delete core;
        core = nullptr;
    }
    void SetUp() override
    {
        // A skip raised in SetUp keeps the test body from running, so the bodies dereference the
        // core without a check of their own.
        if (!core)
            GTEST_SKIP() << "the stand-in core is not bundled";
    }

    static TestSupport::StandInCore* core;
};

TestSupport::StandInCore* ChartFocusStandInTest::core = nullptr;

} // namespace

TEST_F(ChartFocusStandInTest, EverySectionAndTabDecodesForEveryPeriod)
{
    const ChartSectionID sections[] = {ChartSectionID::sleep,        ChartSectionID::body,
                                       ChartSectionID::activity,     ChartSectionID::nutrition,
                                       ChartSectionID::workoutChart, ChartSectionID::vitals};
    // 0 asks for all days. With six sections this makes 24 rounds.
    for (const qint64 days : {7, 30, 365, 0}) {
        for (const ChartSectionID section : sections) {
            SCOPED_TRACE(QStringLiteral("%1 over %2 days").arg(rawValue(section)).arg(days).toStdString());
            // A fresh store per round, so that no view, range or error left from the round before
            // can satisfy a check.
            ChartFocusStore store(*core->backend, 0ms, [] { return false; });
            store.query = [days] { return ChartFocusStore::Query{days, std::nullopt}; };
            TestSupport::runTask(store.open(section, std::nullopt), 120s);
            // Without a tab nothing is asked; the answer's tab list gives them all.
            EXPECT_EQ(store.view(), std::nullopt);
            // Any tab text is enough to make the request go out; the real ids are read from the
            // answer.
            TestSupport::runTask(store.open(section, u"?"_s), 120s);
            EXPECT_EQ(store.error(), std::nullopt);
            if (!store.view()) {
                // The demo data has no nutrition; the core answers null and the view closes.
                EXPECT_EQ(section, ChartSectionID::nutrition);
                continue;
            }
            // A copy: each tab's answer replaces the view the list belongs to.
            const QList<ChartFocusView::TabChoice> tabs = store.view()->tabs;
            for (const ChartFocusView::TabChoice& tab : tabs) {
                // The task has to finish before the checks, since the store changes its tab only
                // when the answer arrives.
                TestSupport::runTask(store.selectTab(tab.id), 120s);
                EXPECT_EQ(store.error(), std::nullopt) << tab.id.toStdString();
                EXPECT_EQ(store.tab(), tab.id);
                const qint64 count = store.range()->count;
                // The window asked below leaves out the first and the last point. Three points
                // give 1 to 1, the smallest window possible; two would give 1 to 0, an end before
                // its start.
                if (count < 3)
                    continue;
                // Sent to the backend directly: the store would catch a failure and keep it as
                // error text, while here the exception itself has to reach the check.
                const ChartFocusRequest request{section, tab.id, 0, true, ChartFocusMode::trend, std::nullopt};
                EXPECT_NO_THROW(
                    TestSupport::runTask(core->backend->chartFocusStats(days, std::nullopt, request, 1, count - 2,
                                                                        std::chrono::milliseconds(600s)),
                                         120s))
                    << tab.id.toStdString();
            }
        }
    }
}

namespace {

// The workout chart over all days, opened in the focus store like any other chart.
void openWorkoutChart(ChartFocusStore& store)
{
    store.query = [] { return ChartFocusStore::Query{0, std::nullopt}; };
    TestSupport::runTask(store.open(ChartSectionID::workoutChart, u"?"_s), 120s);
    // A failed ASSERT returns from this helper only, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    ASSERT_EQ(store.error(), std::nullopt);
    ASSERT_TRUE(store.view());
    ASSERT_TRUE(store.view()->workouts);
}

// Looks at the top-level blocks only, without descending into section bodies. A workout without an
// analysis counts as having no environment section.
bool hasEnvironment(const WorkoutSummaryView& workout)
{
    for (const SportBlock& block : workout.analysis.value_or(QList<SportBlock>()))
        if (const SportBlock::Section* section = block.as<SportBlock::Section>())
            if (section->part == WorkoutPart::environment)
                return true;
    return false;
}

// Every block of a list, nested ones included.
void collectBlocks(const QList<SportBlock>& blocks, QList<const SportBlock*>& into)
{
    for (const SportBlock& block : blocks) {
        // Pointers into the caller's list, parent before children: the list must outlive the
        // result and stay unmodified while it is used.
        into.append(&block);
        if (const SportBlock::Section* section = block.as<SportBlock::Section>())
            collectBlocks(section->body, into);
    }
}

} // namespace

TEST_F(ChartFocusStandInTest, WorkoutPanelLinksDaysToPagesOfTheirWorkouts)
{
    ChartFocusStore store(*core->backend, 0ms, [] { return false; });
    ASSERT_NO_FATAL_FAILURE(openWorkoutChart(store));
    // A copy, because later answers may replace the view it comes from.
    const WorkoutExploreView panel = *store.view()->workouts;
    ASSERT_FALSE(panel.firstByDay.isEmpty());
    EXPECT_EQ(panel.detail.start, panel.first);
    EXPECT_EQ(panel.selected, panel.first);
    EXPECT_EQ(store.activeWorkout(), panel.first);
    EXPECT_EQ(store.markedHeatDay(), panel.dayOf.value(panel.first));
    ASSERT_TRUE(store.view()->sport);
    EXPECT_EQ(store.sportTab(), ChartFocusStore::allSportsTab);

    // The first workout's page comes from the panel's own detail; another day's from the core.
    TestSupport::runTask(store.openWorkoutPage(panel.first), 120s);
    ASSERT_TRUE(store.pageDetail());
    EXPECT_EQ(store.pageDetail()->start, panel.first);
    // The loop runs on after a match, so the last fitting day wins. Any would do, as long as its
    // workout is not the one the panel already holds.
    QString otherDay;
    for (auto it = panel.firstByDay.constBegin(); it != panel.firstByDay.constEnd(); ++it)
        if (it.value() != panel.first)
            otherDay = it.key();
    ASSERT_FALSE(otherDay.isEmpty());
    // Closed first, so that the page checked next can only come from picking the day.
    store.closeWorkoutPage();
    EXPECT_TRUE(TestSupport::runTask(store.pickWorkoutDay(otherDay), 120s));
    EXPECT_FALSE(store.workoutPageFailed());
    ASSERT_TRUE(store.pageDetail());
    EXPECT_EQ(store.pageDetail()->start, panel.firstByDay.value(otherDay));
    EXPECT_EQ(store.markedHeatDay(), otherDay);
    // True reports that the key press was used up, here by closing the page.
    EXPECT_TRUE(store.handleEscape());
    EXPECT_EQ(store.pageDetail(), std::nullopt);

    // A start the panel does not hold opens nothing.
    TestSupport::runTask(store.openWorkoutPage(u"1999-01-01T00:00"_s), 120s);
    EXPECT_FALSE(store.workoutPageOpen());
}

TEST_F(ChartFocusStandInTest, AnsweredConsentAddsExtrasOnceAndTheShownPageGainsThem)
{
    ChartFocusStore store(*core->backend, 0ms, [] { return true; });
    ASSERT_NO_FATAL_FAILURE(openWorkoutChart(store));
    // A route workout other than the panel's first, whose extras nobody has asked for yet.
    const WorkoutExploreView panel = *store.view()->workouts;
    std::optional<WorkoutSummaryView> route;
    for (const QString& start : panel.dayOf.keys()) {
        if (start == panel.first)
            continue;
        route = TestSupport::runTask(
            core->backend->workoutDetail(0, std::nullopt, start, std::chrono::milliseconds(600s)), 120s);
        if (route && route->extrasKey)
            break;
        // Without this the last workout lacking a key would survive the loop and pass the
        // assertion below.
        route.reset();
    }
    ASSERT_TRUE(route) << "the demo data has no route workout";
    // Holds only while nobody has requested this workout's extras from the shared core. The other
    // tests of the suite build their stores with a consent callback that returns false.
    EXPECT_FALSE(hasEnvironment(*route));

    TestSupport::runTask(store.openWorkoutPage(route->start), 120s);
    // Opening the page does not wait for the extras. They are requested alongside, and a change
    // makes the store fetch the shown workout again, so the result is polled.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return store.pageDetail() && hasEnvironment(*store.pageDetail()); }, 60s));
    EXPECT_EQ(store.pageDetail()->start, route->start);
    // The store asked first; a second call for the key changes nothing.
    EXPECT_FALSE(
        TestSupport::runTask(core->backend->workoutExtras(*route->extrasKey, std::chrono::milliseconds(600s)), 120s));
    // An unknown key is an error, unlike a known one that was already asked, which answers false.
    EXPECT_ANY_THROW(
        TestSupport::runTask(core->backend->workoutExtras(u"route:nowhere"_s, std::chrono::milliseconds(600s)), 120s));
}

TEST_F(ChartFocusStandInTest, SportTabLoadsItsCalendarWithEveryBlockKind)
{
    ChartFocusStore store(*core->backend, 0ms, [] { return false; });
    ASSERT_NO_FATAL_FAILURE(openWorkoutChart(store));
    QString sport;
    // The emptiness check keeps the first sport found, as the loop has no break.
    for (const SportFocusView::Tab& tab : store.view()->sport->tabs)
        if (tab.id != ChartFocusStore::allSportsTab && sport.isEmpty())
            sport = tab.id;
    ASSERT_FALSE(sport.isEmpty());

    store.selectSportTab(sport);
    // The tab selection returns no task to run. Waiting for failure as well ends the wait early
    // instead of using up the whole time limit.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return store.sportCalendar() || store.sportCalendarFailed(); }, 120s));
    ASSERT_FALSE(store.sportCalendarFailed());
    const std::optional<SportCalendarView> calendar = store.currentCalendar();
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->sport, sport);
    EXPECT_TRUE(calendar->heatmap.tabs.contains(u"minutes"_s));
    EXPECT_TRUE(calendar->heatmap.tabs.contains(u"count"_s));
    ASSERT_TRUE(calendar->first);
    // With a sport selected, the active workout comes from that sport's calendar and no longer
    // from the panel.
    EXPECT_EQ(store.activeWorkout(), calendar->first);

    QList<const SportBlock*> blocks;
    collectBlocks(calendar->blocks, blocks);
    const auto any = [&](auto test) { return std::any_of(blocks.begin(), blocks.end(), test); };
    EXPECT_TRUE(any([](const SportBlock* b) { return b->as<SportBlock::Kpis>() != nullptr; }));
    EXPECT_TRUE(any([](const SportBlock* b) { return b->as<SportBlock::Section>() != nullptr; }));
    EXPECT_TRUE(any([](const SportBlock* b) { return b->as<SportChartView>() != nullptr; }));
    EXPECT_TRUE(any([](const SportBlock* b) { return b->as<SportChoice>() != nullptr; }));
    EXPECT_TRUE(any([](const SportBlock* b) { return b->as<SportScatterView>() != nullptr; }));
    // A highlight has to be a valid row index: for a table of 4 rows, 0 to 3.
    EXPECT_TRUE(any([](const SportBlock* b) {
        const SportBlock::Table* table = b->as<SportBlock::Table>();
        return table && table->highlight && *table->highlight >= 0 && *table->highlight < table->rows.size();
    }));

    // A day of the calendar opens that sport's workout of the day.
    const auto day = calendar->firstByDay.constBegin();
    // Guards the dereferences below against a calendar without days.
    ASSERT_NE(day, calendar->firstByDay.constEnd());
    EXPECT_TRUE(TestSupport::runTask(store.pickWorkoutDay(day.key()), 120s));
    ASSERT_TRUE(store.pageDetail());
    EXPECT_EQ(store.pageDetail()->start, day.value());
    EXPECT_EQ(store.pageDetail()->sport, sport);

    // Back to all sports: the calendar is no longer the current one.
    store.selectSportTab(ChartFocusStore::allSportsTab);
    EXPECT_EQ(store.currentCalendar(), std::nullopt);
    EXPECT_FALSE(store.workoutPageOpen());
}

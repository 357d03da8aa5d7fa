/*
 * Checks the workout side of the chart focus store: pages opened from days, calendars per sport,
 * and extras fetched on consent. Focus, detail, calendar and extras are separate backend calls
 * that can overlap, so many tests answer them late or in a different order and check that the
 * newer choice stands. The last test drives WorkoutExtrasRequester without a store, to pin down
 * which keys it sends and when it reports a change.
 */
#include "ChartFocusFixtures.h"

#include "DodiZavudiKit/Backends/RPCError.h"

#include "TestSupport/RunTask.h"

using namespace DodiZavudiKit;
using namespace ChartFocusFixtures;
using namespace Qt::StringLiterals;

// Adds one step to the store fixture: the workout chart opened with an answer that already holds
// the detail of w1.
class ChartFocusWorkoutsTest : public ChartFocusStoreTest {
protected:
    void openWorkouts(const QString& extrasKey = QString())
    {
        openWith(ChartSectionID::workoutChart, workoutFocus(u"w1"_s, extrasKey));
    }
};

TEST_F(ChartFocusWorkoutsTest, HeldFirstWorkoutOpensWithoutACall)
{
    // False means there is no workout panel to pick from, first because the store is closed, then
    // because the sleep chart has none.
    EXPECT_FALSE(TestSupport::runTask(store->pickWorkoutDay(u"2025-03-01"_s)));
    openSleep();
    EXPECT_FALSE(TestSupport::runTask(store->pickWorkoutDay(u"2025-03-01"_s)));
    openWorkouts();
    EXPECT_EQ(store->workoutDetail()->start, u"w1"_s);
    EXPECT_EQ(store->activeWorkout(), u"w1"_s);
    EXPECT_EQ(store->markedHeatDay(), u"2025-03-01"_s);
    auto picked = store->pickWorkoutDay(u"2025-03-01"_s);
    // The day leads to w1, whose detail came with the focus answer, so the page is filled without
    // a request.
    EXPECT_EQ(backend.count(u"chart.workoutDetail"_s), 0);
    EXPECT_EQ(store->pageDetail()->start, u"w1"_s);
    // The first press closes the page. The second finds nothing open and leaves the key to others,
    // while the picked workout survives the closing.
    EXPECT_TRUE(store->handleEscape());
    EXPECT_FALSE(store->handleEscape());
    EXPECT_EQ(store->pickedWorkout(), u"w1"_s);
}

TEST_F(ChartFocusWorkoutsTest, WorkoutPageLoadsFailsAndRetries)
{
    openWorkouts();
    // True although no page opens: the panel took the pick, but no workout is listed for that day.
    EXPECT_TRUE(TestSupport::runTask(store->pickWorkoutDay(u"2025-03-09"_s)));
    EXPECT_FALSE(store->workoutPageOpen());

    auto second = store->pickWorkoutDay(u"2025-03-02"_s);
    EXPECT_TRUE(store->workoutPageOpen());
    EXPECT_EQ(store->pageDetail(), std::nullopt); // loading
    EXPECT_EQ(last(u"chart.workoutDetail"_s)->params.ifObject()->value(u"start"_s), JSONValue(u"w2"_s));
    // An answer for another workout than asked fails the page instead of leaving it loading.
    Fake::answerJSON(last(u"chart.workoutDetail"_s), detail(u"w1"_s));
    EXPECT_TRUE(store->workoutPageFailed());

    auto retry = store->retryWorkoutPage();
    EXPECT_FALSE(store->workoutPageFailed());
    // A null detail counts as a failure too, so the page offers a retry instead of staying empty.
    Fake::answerJSON(last(u"chart.workoutDetail"_s), u"null"_s);
    EXPECT_TRUE(store->workoutPageFailed());

    auto again = store->retryWorkoutPage();
    Fake::answerJSON(last(u"chart.workoutDetail"_s), detail(u"w2"_s));
    EXPECT_EQ(store->pageDetail()->start, u"w2"_s);
    EXPECT_EQ(store->activeWorkout(), u"w2"_s);

    // A later focus answer keeps the page while w2 is still listed, and sends it as the workout.
    auto reload = store->reload();
    EXPECT_EQ(last(u"chart.focus"_s)->params.ifObject()->value(u"workout"_s), JSONValue(u"w2"_s));
    Fake::answerJSON(last(u"chart.focus"_s), workoutFocus(u"w2"_s));
    EXPECT_TRUE(store->workoutPageOpen());
}

TEST_F(ChartFocusWorkoutsTest, AnEarlierDetailAnswerIsDropped)
{
    openWorkouts();
    auto toSecond = store->openWorkoutPage(u"w2"_s);
    auto toFirst = store->openWorkoutPage(u"w1"_s); // the held detail and the panel's first: no call
    EXPECT_EQ(backend.count(u"chart.workoutDetail"_s), 1);
    // By now the page is back at w1, so the answer for w2 no longer has a place to go.
    Fake::answerJSON(backend.call(u"chart.workoutDetail"_s, 0), detail(u"w2"_s));
    EXPECT_EQ(store->workoutDetail()->start, u"w1"_s);
    EXPECT_EQ(store->pageDetail()->start, u"w1"_s);
}

TEST_F(ChartFocusWorkoutsTest, FocusAnswerDoesNotOverwriteADetailChosenMeanwhile)
{
    openWorkouts();
    // The reload starts before w2 is chosen and answers with w1. Applying that detail would undo
    // the choice, and the pending request for w2 has to outlive the answer.
    auto reload = store->reload();
    auto pick = store->openWorkoutPage(u"w2"_s);
    Fake::answerJSON(last(u"chart.focus"_s), workoutFocus(u"w1"_s));
    Fake::answerJSON(last(u"chart.workoutDetail"_s), detail(u"w2"_s));
    EXPECT_EQ(store->workoutDetail()->start, u"w2"_s);
}

TEST_F(ChartFocusWorkoutsTest, SportTabAThenB)
{
    openWorkouts();
    // Choices belong to the tab they were made on, so each change of tab drops them.
    store->selectSportChoice(u"split"_s, u"km"_s);
    store->selectSportTab(u"run"_s);
    EXPECT_EQ(store->sportChoice(u"split"_s), std::nullopt);
    store->selectSportTab(u"swim"_s);
    ASSERT_EQ(backend.count(u"chart.sportCalendar"_s), 2);
    // The run calendar arrives after swim was selected and is ignored; only the second call's
    // answer counts.
    Fake::answerJSON(backend.call(u"chart.sportCalendar"_s, 0), calendar(u"run"_s));
    EXPECT_EQ(store->sportCalendar(), std::nullopt);
    Fake::answerJSON(backend.call(u"chart.sportCalendar"_s, 1), calendar(u"swim"_s));
    EXPECT_EQ(store->currentCalendar()->sport, u"swim"_s);
    EXPECT_EQ(store->activeWorkout(), u"w2"_s);
    EXPECT_EQ(store->markedHeatDay(), u"2025-03-02"_s);

    store->selectSportChoice(u"split"_s, u"mi"_s);
    EXPECT_EQ(store->sportChoice(u"split"_s), u"mi"_s);
    // A sport the panel does not list falls back to all sports, clearing choice and calendar
    // without a request.
    store->selectSportTab(u"unknown"_s);
    EXPECT_EQ(store->sportTab(), u"all"_s);
    EXPECT_EQ(store->sportChoice(u"split"_s), std::nullopt);
    EXPECT_EQ(store->sportCalendar(), std::nullopt);
    EXPECT_EQ(backend.count(u"chart.sportCalendar"_s), 2);
}

TEST_F(ChartFocusWorkoutsTest, AForeignOrMissingCalendarFails)
{
    openWorkouts();
    store->selectSportTab(u"run"_s);
    // The panel knows a workout for this day, but with a sport selected the day is looked up in
    // that sport's calendar, which has not arrived yet. So nothing is requested.
    auto noDay = store->pickWorkoutDay(u"2025-03-02"_s);
    EXPECT_EQ(backend.count(u"chart.workoutDetail"_s), 0);
    // A calendar for another sport than the selected one is treated as a failure.
    Fake::answerJSON(last(u"chart.sportCalendar"_s), calendar(u"swim"_s));
    EXPECT_TRUE(store->sportCalendarFailed());
    auto retry = store->retrySportCalendar();
    EXPECT_FALSE(store->sportCalendarFailed());
    Fake::fail(last(u"chart.sportCalendar"_s), RPCError::timeout());
    EXPECT_TRUE(store->sportCalendarFailed());

    // A focus reload asks for the selected sport's calendar again.
    auto reload = store->reload();
    Fake::answerJSON(last(u"chart.focus"_s), workoutFocus());
    Fake::answerJSON(last(u"chart.sportCalendar"_s), calendar(u"run"_s));
    EXPECT_EQ(store->currentCalendar()->sport, u"run"_s);
    // The same pick as before now finds its workout, since the calendar is there.
    auto day = store->pickWorkoutDay(u"2025-03-02"_s);
    EXPECT_EQ(backend.count(u"chart.workoutDetail"_s), 1);
}

TEST_F(ChartFocusWorkoutsTest, ExtrasAreAskedOnceAndRefetchTheShownWorkout)
{
    // Opening without consent must not use up the key, or the request after consent would send
    // nothing.
    consent = false;
    openWorkouts(u"k1"_s);
    EXPECT_EQ(backend.count(u"workout.extras"_s), 0);
    consent = true;
    store->requestExtras(store->workoutDetail());
    ASSERT_EQ(backend.count(u"workout.extras"_s), 1);
    store->requestExtras(store->workoutDetail());
    EXPECT_EQ(backend.count(u"workout.extras"_s), 1);
    // A reported change makes the store fetch the shown workout again.
    Fake::answerJSON(last(u"workout.extras"_s), uR"({"changed":true})"_s);
    ASSERT_EQ(backend.count(u"chart.workoutDetail"_s), 1);
    EXPECT_EQ(last(u"chart.workoutDetail"_s)->params.ifObject()->value(u"start"_s), JSONValue(u"w1"_s));
}

TEST(WorkoutExtrasRequesterTest, KeysAreTakenOnceInOrder)
{
    TestSupport::FakeDashboardBackend backend;
    bool consent = false;
    WorkoutExtrasRequester requester(backend, [&] { return consent; });
    const auto workout = [](const char* key) {
        WorkoutSummaryView w;
        if (key)
            w.extrasKey = QString::fromLatin1(key);
        return w;
    };
    int changed = 0;
    const auto onChanged = [&]() -> QCoro::Task<> {
        ++changed;
        co_return;
    };
    // Without consent the key is not taken and no task is created, so A is still available below.
    requester.request({workout("A")}, onChanged);
    EXPECT_TRUE(backend.calls().isEmpty());
    EXPECT_EQ(requester.lastTask(), nullptr);

    consent = true;
    // The workout without a key is skipped and the repeated A collapses into one call.
    requester.request({workout("A"), workout(nullptr), workout("A")}, onChanged);
    ASSERT_EQ(backend.count(u"workout.extras"_s), 1);
    const QCoro::Task<>* first = requester.lastTask();
    // With no new key the earlier task stays the last one.
    requester.request({workout("A")}, onChanged);
    EXPECT_EQ(requester.lastTask(), first);

    // B and C form one batch, and the change is reported once, after both calls have ended. The
    // failure of C does not swallow the change of B.
    requester.request({workout("B"), workout("C")}, onChanged);
    TestSupport::FakeDashboardBackend::answerJSON(backend.call(u"workout.extras"_s, 1), uR"({"changed":true})"_s);
    EXPECT_EQ(changed, 0);
    TestSupport::FakeDashboardBackend::fail(backend.call(u"workout.extras"_s, 2), RPCError::timeout());
    EXPECT_EQ(changed, 1);
    // The batch of A changed nothing, so its end is not reported.
    TestSupport::FakeDashboardBackend::answerJSON(backend.call(u"workout.extras"_s, 0), uR"({"changed":false})"_s);
    EXPECT_EQ(changed, 1);
    // take returns only keys not handed out before: A and B are gone, which leaves D.
    EXPECT_EQ(requester.take({workout("A"), workout("B"), workout("D")}), QList<QString>{u"D"_s});
}

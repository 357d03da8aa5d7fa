/*
 * Drives TrainingStore against a fake backend whose calls stay pending until a test answers or
 * fails them. Store methods send their request before they return, so a test can look at the
 * level, the pinning and the parameters while the answer is outstanding, then deliver it and check
 * the outcome. Most tests open the home first, because its list and sport tabs decide how workouts
 * are opened, stepped through and kept on a reload.
 */
#include "DodiZavudiKit/Training/TrainingStore.h"

#include "TestSupport/FakeDashboardBackend.h"
#include "Training/TrainingFixtures.h"

#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;
using Fake = TestSupport::FakeDashboardBackend;
using Level = TrainingLevel;
using Origin = TrainingStore::Origin;

namespace {

// Starts are days of January 2026; the store's today is 20 January.
QString start(int day) { return QStringLiteral("2026-01-%1T07:00").arg(day, 2, 10, QLatin1Char('0')); }

// With `listNote` the page says that its list is cut off, which the store reports as the last
// field of its position. The days in firstByDay have the form the home fixture uses, such as
// day-2026-01-19T07:00.
QString sportPage(const QString& sport, const QStringList& starts, bool listNote = false)
{
    QStringList list;
    QStringList firstByDay;
    for (const QString& s : starts) {
        list.append(TrainingFixtures::entry(s, sport));
        firstByDay.append(QStringLiteral(R"("day-%1":"%1")").arg(s));
    }
    // One arg call takes all the parts, so a percent marker inside an inserted part would not be
    // replaced by a later one.
    return QStringLiteral(R"({"sport":"%1","heatmap":%2,"dayOf":{},"firstByDay":{%3},"list":[%4]%5})") .arg(
        sport, TrainingFixtures::heatmap(), firstByDay.join(u','), list.join(u','),
        listNote ? QStringLiteral(R"(,"listNote":"Newest 100")") : QString());
}

QString workoutDetail(const QString& s)
{
    return QStringLiteral(R"({"start":"%1","title":"Run %1","line":"5 km","extrasKey":"key-%1"})").arg(s);
}

// Holds a store with a fixed clock and a 14-day query. The query is read through the member each
// time, so a test can change it between two calls.
class TrainingStoreTest : public ::testing::Test {
protected:
    TrainingStoreTest()
    {
        store.setNow([] { return QDateTime(QDate(2026, 1, 20), QTime(12, 0)); });
        store.setQuery([this] { return query; });
    }

    // The oldest unanswered call of the method comes first, which the tests with two calls in
    // flight rely on.
    std::shared_ptr<Fake::Call> pending(const QString& method) { return backend.pending(method); }

    // A failed ASSERT leaves this helper but not the calling test, which then carries on without
    // the answer.
    void answer(const QString& method, const QString& json)
    {
        const std::shared_ptr<Fake::Call> call = pending(method);
        ASSERT_TRUE(call) << method.toStdString();
        Fake::answerJSON(call, json);
    }

    // Gives -1 if the call has no numeric day count, a value no test expects.
    qint64 daysOf(const std::shared_ptr<Fake::Call>& call) const
    {
        const JSONValue days = call->params.ifObject()->value(u"days"_s);
        return days.ifNumber() ? qint64(*days.ifNumber()) : -1;
    }

    // Opens the home with the given workouts (starts of January days) and sport tabs.
    void openHome(const QList<int>& days, const QStringList& tabs = {u"running"_s})
    {
        // The first day given becomes the latest workout, so days are listed newest first, as in a
        // real answer.
        QStringList starts;
        for (const int day : days)
            starts.append(start(day));
        auto going = store.go(Level::home());
        answer(u"training.home"_s, TrainingFixtures::home(starts, QString(), tabs));
    }

    ChartFocusStore::Query query{14, std::nullopt};
    // Declared before `extras` and `store`, which are built on it; members are destroyed in
    // reverse order, so it also outlives them.
    Fake backend;
    WorkoutExtrasRequester extras{backend, [] { return true; }};
    TrainingStore store{backend, &extras};
};

} // namespace

// Loads are not doubled: showing the page twice before the answer, or again after it, sends one
// request in all.
TEST_F(TrainingStoreTest, NewStoreAndShowingThePage)
{
    EXPECT_EQ(store.level(), Level::home());
    EXPECT_FALSE(store.contentReady());
    EXPECT_FALSE(store.canStep(-1));
    EXPECT_FALSE(store.canStep(1));
    EXPECT_EQ(store.position(), std::nullopt);

    auto showing = store.setVisible(true);
    auto again = store.setVisible(true); // a home load runs: nothing more
    EXPECT_EQ(backend.count(u"training.home"_s), 1);
    answer(u"training.home"_s, TrainingFixtures::home({start(19)}));
    EXPECT_TRUE(store.contentReady());
    TestSupport::runTask(store.setVisible(true));
    EXPECT_EQ(backend.count(u"training.home"_s), 1);

    // A hidden page does not load on a data change but marks itself stale. Showing it again clears
    // the mark as soon as the request goes out, before any answer.
    TestSupport::runTask(store.setVisible(false));
    TestSupport::runTask(store.reloadAfterDataChange());
    EXPECT_TRUE(store.stale());
    EXPECT_EQ(backend.count(u"training.home"_s), 1);
    auto reshown = store.setVisible(true);
    EXPECT_FALSE(store.stale());
    EXPECT_EQ(backend.count(u"training.home"_s), 2);
}

// Pinning depends on the loaded list, not on the length of the period: 11 January lies within the
// 14 days but is not in the list, so it is pinned. The day count of a pinned workout reaches back
// to its day with both ends included, 20 - 11 + 1 = 10, and is at least 1, which also covers a
// start after today. A start without a readable day cannot be counted, so it stays unpinned and
// uses the 14 days of the query.
TEST_F(TrainingStoreTest, PinsWorkoutsOutsideThePeriod)
{
    openHome({19, 18});
    const struct {
        const char* name;
        QString start;
        bool pinned;
        qint64 days;
    } cases[] = {
        {"in the period", start(18), false, 14},
        {"nine days back", start(11), true, 10},
        {"today", start(20), true, 1},
        {"after today", u"2026-02-03T07:00"_s, true, 1},
        {"unreadable day", u"yesterday"_s, false, 14},
    };
    for (const auto& c : cases) {
        auto opening = store.openWorkout(c.start, std::nullopt);
        const std::shared_ptr<Fake::Call> call = pending(u"chart.workoutDetail"_s);
        ASSERT_TRUE(call) << c.name;
        EXPECT_EQ(daysOf(call), c.days) << c.name;
        EXPECT_EQ(store.pinned(), c.pinned) << c.name;
        EXPECT_EQ(store.pinnedDays(), c.pinned ? std::optional<qint64>(c.days) : std::nullopt) << c.name;
        Fake::answerJSON(call, workoutDetail(c.start));
        EXPECT_TRUE(store.contentReady()) << c.name;
        // A pinned workout is in no list, so it has neither a position nor neighbours.
        if (c.pinned) {
            EXPECT_EQ(store.position(), std::nullopt) << c.name;
            EXPECT_FALSE(store.canStep(-1) || store.canStep(1)) << c.name;
        }
    }
}

TEST_F(TrainingStoreTest, StepsThroughTheListItCameFrom)
{
    // The home has 18 January and the sport page below does not, so the two lists give different
    // positions and neighbours.
    openHome({19, 18, 17, 16});
    auto sportGoing = store.go(Level::sportPage(u"running"_s));
    answer(u"chart.sportCalendar"_s, sportPage(u"running"_s, {start(19), start(17), start(16)}, true));
    auto opening = store.openWorkout(start(17), u"running"_s);
    EXPECT_EQ(store.level(), Level::workout(start(17), u"running"_s));
    EXPECT_EQ(store.origin(), Origin::sport);
    answer(u"chart.workoutDetail"_s, workoutDetail(start(17)));
    // 17 January is second of the three entries of the sport page; the last field comes from its
    // list note.
    EXPECT_EQ(store.position(), (TrainingListPosition{2, 3, true}));
    // The older neighbour comes first, matching step(-1) for older and step(1) for newer.
    EXPECT_EQ(store.neighbours(), (TrainingStore::Neighbours{start(16), start(19)}));

    auto stepping = store.step(-1);
    EXPECT_EQ(store.level(), Level::workout(start(16), u"running"_s));
    answer(u"chart.workoutDetail"_s, workoutDetail(start(16)));
    EXPECT_FALSE(store.canStep(-1));
    // A step past the end of the list and a step of zero both finish without changing the level.
    TestSupport::runTask(store.step(-1));
    TestSupport::runTask(store.step(0));
    EXPECT_EQ(store.level(), Level::workout(start(16), u"running"_s));

    // From the home's list the path has no sport and stepping walks the home's list.
    auto fromHome = store.open(Level::workout(start(18), u"running"_s));
    EXPECT_EQ(store.level(), Level::workout(start(18)));
    answer(u"chart.workoutDetail"_s, workoutDetail(start(18)));
    // The home's list has four entries and 18 January is the second of them.
    EXPECT_EQ(store.position(), (TrainingListPosition{2, 4, false}));
    auto newer = store.step(1);
    EXPECT_EQ(store.level(), Level::workout(start(19)));
    // Stepping depends on the list and not on the detail, so the end is known while the answer is
    // still pending.
    EXPECT_FALSE(store.canStep(1));
}

// The sport page of rowing can be opened although the home offers running alone, but a workout
// opened from it loses the sport from its path.
TEST_F(TrainingStoreTest, ASportNoLongerOfferedOpensFromTheHomesList)
{
    openHome({19, 18}, {u"running"_s});
    auto sportGoing = store.go(Level::sportPage(u"rowing"_s));
    answer(u"chart.sportCalendar"_s, sportPage(u"rowing"_s, {start(19), start(18)}));
    auto opening = store.openWorkout(start(18), u"rowing"_s);
    EXPECT_EQ(store.level(), Level::workout(start(18)));
    // Stepping follows the home's list rather than switching off.
    EXPECT_EQ(store.origin(), Origin::home);
    answer(u"chart.workoutDetail"_s, workoutDetail(start(18)));
    EXPECT_TRUE(store.canStep(1));

    auto other = store.openWorkout(start(19), u"other"_s);
    EXPECT_EQ(store.level(), Level::workout(start(19)));
}

// At the home Escape is not handled and reports false, so the caller can pass it on. Elsewhere it
// follows the parent of the level.
TEST_F(TrainingStoreTest, EscapeGoesOneLevelUp)
{
    EXPECT_FALSE(store.handleEscape());
    EXPECT_TRUE(backend.calls().isEmpty());
    openHome({19});
    auto sportGoing = store.go(Level::sportPage(u"running"_s));
    answer(u"chart.sportCalendar"_s, sportPage(u"running"_s, {start(19)}));
    auto opening = store.openWorkout(start(19), u"running"_s);
    answer(u"chart.workoutDetail"_s, workoutDetail(start(19)));

    EXPECT_TRUE(store.handleEscape());
    EXPECT_EQ(store.level(), Level::sportPage(u"running"_s));
    // The detail is cleared on the way up, while the sport page is kept and needs no second
    // request.
    EXPECT_EQ(store.detail(), std::nullopt);
    EXPECT_EQ(backend.count(u"chart.sportCalendar"_s), 1); // shown from memory
    EXPECT_TRUE(store.handleEscape());
    EXPECT_EQ(store.level(), Level::home());

    auto fromHome = store.open(Level::workout(start(19)));
    EXPECT_TRUE(store.handleEscape());
    EXPECT_EQ(store.level(), Level::home());
}

// A reload asks for the home first. What becomes of the open page is decided by that answer, and
// its own request follows afterwards.
TEST_F(TrainingStoreTest, ReloadsKeepPinnedWorkoutsAndLeaveOthers)
{
    openHome({19, 18}, {u"running"_s});
    auto sportGoing = store.go(Level::sportPage(u"running"_s));
    answer(u"chart.sportCalendar"_s, sportPage(u"running"_s, {start(19), start(18)}));
    auto opening = store.openWorkout(start(18), u"running"_s);
    answer(u"chart.workoutDetail"_s, workoutDetail(start(18)));
    // The store must be visible here, since a hidden one would note the change as stale and send
    // nothing.
    TestSupport::runTask(store.setVisible(true));

    // A shorter period: the open workout is outside it and not pinned, so its sport page shows.
    auto reload = store.reloadAfterDataChange();
    // The new list lacks 18 January, so the level changes as soon as the home's answer is in.
    answer(u"training.home"_s, TrainingFixtures::home({start(19)}, QString(), {u"running"_s}));
    EXPECT_EQ(store.level(), Level::sportPage(u"running"_s));
    answer(u"chart.sportCalendar"_s, sportPage(u"running"_s, {start(19)}));
    EXPECT_TRUE(store.contentReady());

    // A pinned workout stays open and is asked for with its day count again.
    auto pinnedOpen = store.openWorkout(start(11), std::nullopt);
    answer(u"chart.workoutDetail"_s, workoutDetail(start(11)));
    ASSERT_TRUE(store.pinned());
    auto reloadPinned = store.reloadAfterDataChange();
    answer(u"training.home"_s, TrainingFixtures::home({start(19)}, QString(), {}));
    const std::shared_ptr<Fake::Call> again = pending(u"chart.workoutDetail"_s);
    ASSERT_TRUE(again);
    // The pinned count is sent and not the 14 days of the query, which keeps the workout's day
    // within the range asked for.
    EXPECT_EQ(daysOf(again), 10);
    EXPECT_EQ(store.level(), Level::workout(start(11)));

    // The sport page of a sport that is no longer a tab gives way to the home.
    Fake::answerJSON(again, workoutDetail(start(11)));
    // Opening a sport page does not check the tabs, which are empty at this point; the check comes
    // with the reload.
    auto sportAgain = store.go(Level::sportPage(u"running"_s));
    answer(u"chart.sportCalendar"_s, sportPage(u"running"_s, {start(19)}));
    auto reloadTabs = store.reloadAfterDataChange();
    answer(u"training.home"_s, TrainingFixtures::home({start(19)}, QString(), {u"cycling"_s}));
    EXPECT_EQ(store.level(), Level::home());
}

// Without a readable day the workout is not pinned, and the new list does not contain it either,
// so the reload falls back to its parent, the home.
TEST_F(TrainingStoreTest, UnreadableStartIsLeftOnTheNextReload)
{
    openHome({19}, {});
    auto opening = store.openWorkout(u"someday"_s, std::nullopt);
    answer(u"chart.workoutDetail"_s, workoutDetail(u"someday"_s));
    EXPECT_FALSE(store.pinned());
    TestSupport::runTask(store.setVisible(true));
    auto reload = store.reloadAfterDataChange();
    answer(u"training.home"_s, TrainingFixtures::home({start(19)}, QString(), {}));
    EXPECT_EQ(store.level(), Level::home());
}

// An answer that was overtaken by a newer request is ignored without counting as a failure. One
// that belongs to the current request but names another sport does count as a failure and is not
// shown.
TEST_F(TrainingStoreTest, StaleAnswersAndWrongPagesAreDropped)
{
    openHome({19}, {u"running"_s, u"cycling"_s});
    auto first = store.go(Level::sportPage(u"running"_s));
    auto second = store.go(Level::sportPage(u"cycling"_s));
    answer(u"chart.sportCalendar"_s, sportPage(u"running"_s, {start(19)})); // older: dropped
    EXPECT_EQ(store.sportPage(), std::nullopt);
    EXPECT_FALSE(store.failed());
    answer(u"chart.sportCalendar"_s, sportPage(u"cycling"_s, {start(19)}));
    EXPECT_EQ(store.sportPage()->sport, u"cycling"_s);

    auto wrong = store.go(Level::sportPage(u"running"_s));
    answer(u"chart.sportCalendar"_s, sportPage(u"cycling"_s, {start(19)}));
    EXPECT_TRUE(store.failed());
    EXPECT_EQ(store.sportPage(), std::nullopt);

    auto detailOpen = store.openWorkout(start(19), std::nullopt);
    // Moving to another level clears the earlier failure at once, before the new answer.
    EXPECT_FALSE(store.failed());
    Fake::fail(pending(u"chart.workoutDetail"_s), std::runtime_error("lost"));
    EXPECT_TRUE(store.failed());
}

TEST_F(TrainingStoreTest, DaysOfTheHomeCalendarAndComparisons)
{
    query = {30, CompareRequest{CompareKind::custom, u"2025-01-01"_s, u"2025-01-30"_s}};
    // The home is not loaded yet, so its request goes out first; the day is then looked up in the
    // answer and its workout opened without another call from the test.
    auto day = store.openDay(u"day-"_s + start(18));
    const std::shared_ptr<Fake::Call> home = pending(u"training.home"_s);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->params.ifObject()->value(u"compare"_s),
              JSONValue(JSONValue::Object{
                  {u"kind"_s, u"custom"_s}, {u"fromDay"_s, u"2025-01-01"_s}, {u"toDay"_s, u"2025-01-30"_s}}));
    Fake::answerJSON(home, TrainingFixtures::home({start(19), start(18)}));
    EXPECT_EQ(store.level(), Level::workout(start(18)));
    const std::shared_ptr<Fake::Call> detailCall = pending(u"chart.workoutDetail"_s);
    // 18 January is in the list, so the 30 days of the query are used unchanged.
    EXPECT_EQ(daysOf(detailCall), 30);

    // The days set here are left out of the request further down, because a comparison with the
    // previous period sends its kind alone; a custom one sends both days.
    query = {30, CompareRequest{CompareKind::previous, u"2025-01-01"_s, u"2025-01-30"_s}};
    // A day without a workout leads from the open workout back to the home, which is still loaded,
    // so the task ends without an answer from the test.
    TestSupport::runTask(store.openDay(u"no workout"_s));
    EXPECT_EQ(store.level(), Level::home());
    auto reload = store.retry();
    EXPECT_EQ(pending(u"training.home"_s)->params.ifObject()->value(u"compare"_s),
              JSONValue(JSONValue::Object{{u"kind"_s, u"previous"_s}}));
}

// Returning to the start raises a counter and signals it once, so a repeated request can be told
// from the last one even if the level stays the same.
TEST_F(TrainingStoreTest, ReturnToStartAndExtras)
{
    qint64 tops = 0;
    QObject::connect(&store, &TrainingStore::topRequestChanged, &store, [&] { ++tops; });
    auto back = store.returnToStart();
    EXPECT_EQ(store.topRequest(), 1);
    EXPECT_EQ(tops, 1);
    answer(u"training.home"_s, TrainingFixtures::home({start(19), start(18)}));

    // Neither this call nor the one after opening sends a request: first there is no open workout,
    // then its detail is missing. The request goes out once the detail has arrived.
    store.requestExtrasForOpenWorkout();
    auto opening = store.openWorkout(start(19), std::nullopt);
    store.requestExtrasForOpenWorkout(); // no workoutDetail yet
    EXPECT_EQ(backend.count(u"workout.extras"_s), 0);
    answer(u"chart.workoutDetail"_s, workoutDetail(start(19)));
    ASSERT_EQ(backend.count(u"workout.extras"_s), 1);

    // Extras of the open workout reload it.
    answer(u"workout.extras"_s, uR"({"changed":true})"_s);
    EXPECT_EQ(backend.count(u"chart.workoutDetail"_s), 2);
    answer(u"chart.workoutDetail"_s, workoutDetail(start(19)));

    // Those of a workout left meanwhile do not.
    auto other = store.openWorkout(start(11), std::nullopt);
    answer(u"chart.workoutDetail"_s, workoutDetail(start(11)));
    ASSERT_EQ(backend.count(u"workout.extras"_s), 2);
    auto another = store.openWorkout(start(18), std::nullopt);
    answer(u"chart.workoutDetail"_s, workoutDetail(start(18)));
    // Taken after both details were answered, so a reload set off by the late extras would show as
    // a higher count.
    const qsizetype before = backend.count(u"chart.workoutDetail"_s);
    answer(u"workout.extras"_s, uR"({"changed":true})"_s); // the one of 11 January
    EXPECT_EQ(backend.count(u"chart.workoutDetail"_s), before);
}

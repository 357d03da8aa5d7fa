/*
 * Checks how the chart focus store moves between states, with a fake backend that records calls
 * and is answered by hand. A test starts a load, finds the recorded call by method name, answers
 * or fails it and checks the store right away, so answers can be given late or out of order. A
 * chart.focus answer brings the view, tab, range and statistics of the whole range;
 * chart.focusStats is asked only for a part of it. A manually advanced clock drives the debounce
 * of those statistics.
 */
#include "ChartFocusFixtures.h"

#include "DodiZavudiKit/Backends/RPCError.h"

using namespace DodiZavudiKit;
using namespace ChartFocusFixtures;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Parses the expected text, so that params are compared as values and not as strings.
JSONValue focusJSON(const QString& text) { return JSONValue::parse(text.toUtf8()); }

} // namespace

TEST_F(ChartFocusStoreTest, OpeningSendsTheInitialToolsAndShowsTheAnswer)
{
    auto smoothing = store->setSmoothing(7); // closed: nothing happens
    EXPECT_EQ(store->smoothing(), 0);
    auto task = store->open(ChartSectionID::sleep, u"a"_s);
    EXPECT_TRUE(store->loading());
    // The whole object is compared, so an additional or missing parameter fails too. A comparison
    // that is not set is sent as null, not left out.
    EXPECT_EQ(last(u"chart.focus"_s)->params,
              focusJSON(uR"({"section":"sleep","tab":"a","smoothing":0,"baseline":true,"view":"trend","days":14,)"
                        uR"("compare":null})"_s));
    Fake::answerJSON(last(u"chart.focus"_s), focus(u"sleep"_s, u"a"_s, 10, u"whole"_s));
    EXPECT_FALSE(store->loading());
    EXPECT_EQ(store->view()->title, u"T"_s);
    EXPECT_EQ(store->stats()->range, u"whole"_s);
    EXPECT_EQ(store->range(), FocusRange::all(10));
    EXPECT_EQ(store->openCount(), 1);

    // Smoothing and baseline are both moved off their initial values, so that the next open shows
    // whether they are reset.
    auto tools = store->setSmoothing(7);
    Fake::answerJSON(last(u"chart.focus"_s), focus(u"sleep"_s, u"a"_s, 10, u"whole"_s));
    auto baseline = store->toggleBaseline();
    Fake::answerJSON(last(u"chart.focus"_s), focus(u"sleep"_s, u"a"_s, 10, u"whole"_s));
    EXPECT_EQ(last(u"chart.focus"_s)->params.ifObject()->value(u"baseline"_s), JSONValue(false));
    auto reopen = store->open(ChartSectionID::body, u"a"_s);
    EXPECT_EQ(store->smoothing(), 0);
    EXPECT_TRUE(store->baseline());
    // The old section's view goes away at once, before the new answer arrives.
    EXPECT_EQ(store->view(), std::nullopt);
    EXPECT_EQ(last(u"chart.focus"_s)->params.ifObject()->value(u"smoothing"_s), JSONValue(0));
}

TEST_F(ChartFocusStoreTest, LockedOrRedirectedOpeningsChangeNothing)
{
    bool locked = true;
    // The lock is asked through a callback at opening time, so changing the captured variable is
    // enough to release it.
    store->isLocked = [&] { return locked; };
    auto refused = store->open(ChartSectionID::sleep, u"a"_s);
    EXPECT_TRUE(backend.calls().isEmpty());

    locked = false;
    int trainingOpened = 0;
    // While this handler is set, opening the workout chart is handed to it: the store stays
    // closed, sends nothing and does not count an opening.
    store->onOpenTraining = [&]() -> QCoro::Task<> {
        ++trainingOpened;
        co_return;
    };
    auto redirected = store->open(ChartSectionID::workoutChart, u"a"_s);
    EXPECT_EQ(trainingOpened, 1);
    EXPECT_EQ(store->open(), std::nullopt);
    EXPECT_EQ(store->openCount(), 0);
    EXPECT_TRUE(backend.calls().isEmpty());

    // Without a handler the same section opens like any other chart.
    store->onOpenTraining = nullptr;
    auto opened = store->open(ChartSectionID::workoutChart, u"a"_s);
    EXPECT_EQ(store->open(), ChartSectionID::workoutChart);
    EXPECT_EQ(backend.count(u"chart.focus"_s), 1);
}

TEST_F(ChartFocusStoreTest, OnlyTheNewestLoadIsApplied)
{
    auto first = store->open(ChartSectionID::sleep, u"a"_s);
    auto second = store->open(ChartSectionID::body, u"a"_s);
    // The answers arrive in reverse order. Call 1 belongs to the newer load and is applied; call 0
    // comes later but must not bring the sleep view back.
    Fake::answerJSON(backend.call(u"chart.focus"_s, 1), focus(u"body"_s, u"a"_s, 5, u"body"_s));
    Fake::answerJSON(backend.call(u"chart.focus"_s, 0), focus(u"sleep"_s, u"a"_s, 9, u"sleep"_s));
    EXPECT_EQ(store->view()->section, ChartSectionID::body);

    auto reload = store->reload();
    // Closing outdates the running load too, so its failure may not leave an error in the closed
    // store.
    store->close(true);
    Fake::fail(last(u"chart.focus"_s), RPCError::disconnected());
    EXPECT_EQ(store->error(), std::nullopt);
    EXPECT_EQ(store->view(), std::nullopt);
}

TEST_F(ChartFocusStoreTest, AFailedReloadKeepsWhatIsShown)
{
    store->errorText = [](const std::exception&) { return u"Verbindung weg"_s; };
    auto failing = store->open(ChartSectionID::sleep, u"a"_s);
    Fake::fail(last(u"chart.focus"_s), RPCError::disconnected());
    EXPECT_EQ(store->error(), u"Verbindung weg"_s);
    // Nothing was shown before this first load, so there is nothing to keep.
    EXPECT_EQ(store->view(), std::nullopt);

    auto retry = store->reload();
    Fake::answerJSON(last(u"chart.focus"_s), focus(u"sleep"_s, u"a"_s, 10, u"whole"_s));
    EXPECT_EQ(store->error(), std::nullopt);
    // The clock is never advanced here, so this range sends no statistics request and the view
    // keeps those of its answer.
    store->setRange(FocusRange(2, 5, 10));
    auto again = store->reload();
    // A decoding error takes the same path as a failed call: error text set, loading ended, view
    // and range untouched.
    Fake::answerJSON(last(u"chart.focus"_s), u"{}"_s); // does not decode
    EXPECT_EQ(store->error(), u"Verbindung weg"_s);
    EXPECT_FALSE(store->loading());
    EXPECT_EQ(store->view()->stats->range, u"whole"_s);
    EXPECT_EQ(store->range(), FocusRange(2, 5, 10));
}

TEST_F(ChartFocusStoreTest, ANullAnswerClosesTheView)
{
    openSleep();
    store->close(false);
    auto task = store->open(ChartSectionID::sleep, u"a"_s);
    Fake::answerJSON(last(u"chart.focus"_s), u"null"_s);
    // Nobody calls close() after the second open; the null answer alone closes the store.
    EXPECT_EQ(store->open(), std::nullopt);
    EXPECT_TRUE(store->returnsFocusOnClose());
}

TEST_F(ChartFocusStoreTest, BrushedRangesAreDebounced)
{
    openSleep();
    // The debounce is 150 ms and starts anew with each change. The second range is set at 100 ms,
    // so nothing is sent at 200 ms and a single request, for 2 to 4, leaves at 250 ms.
    store->setRange(FocusRange(1, 3, 10));
    clock.advance(100ms);
    store->setRange(FocusRange(2, 4, 10));
    clock.advance(100ms);
    EXPECT_EQ(backend.count(u"chart.focusStats"_s), 0);
    clock.advance(50ms);
    ASSERT_EQ(backend.count(u"chart.focusStats"_s), 1);
    const JSONValue::Object& params = *last(u"chart.focusStats"_s)->params.ifObject();
    EXPECT_EQ(params.value(u"start"_s), JSONValue(2));
    EXPECT_EQ(params.value(u"end"_s), JSONValue(4));

    // The answer comes after the range moved on: dropped.
    store->setRange(FocusRange(5, 8, 10));
    Fake::answerJSON(backend.call(u"chart.focusStats"_s, 0), stats(u"2-4"_s));
    EXPECT_EQ(store->stats()->range, u"all"_s);
    clock.advance(150ms);
    Fake::answerJSON(last(u"chart.focusStats"_s), stats(u"5-8"_s));
    EXPECT_EQ(store->stats()->range, u"5-8"_s);

    // Back to the full range: the answer's own statistics, no request, pending task cancelled.
    store->setRange(FocusRange(1, 2, 10));
    store->setRange(FocusRange::all(10));
    clock.advance(1s);
    EXPECT_EQ(backend.count(u"chart.focusStats"_s), 2);
    EXPECT_EQ(store->stats()->range, u"all"_s);
    // No timer left shows that the waiting request was cancelled and not merely ignored when it
    // fired.
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(ChartFocusStoreTest, StatisticsFailureAndNullAnswer)
{
    store->errorText = [](const std::exception&) { return u"Fehler"_s; };
    openSleep();
    store->setRange(FocusRange(1, 3, 10));
    clock.advance(150ms);
    Fake::fail(last(u"chart.focusStats"_s), RPCError::timeout());
    EXPECT_EQ(store->statsError(), u"Fehler"_s);
    // A failure falls back to the statistics of the whole range and shows the error beside them.
    EXPECT_EQ(store->stats()->range, u"all"_s);
    store->setRange(FocusRange(1, 4, 10));
    clock.advance(150ms);
    Fake::answerJSON(last(u"chart.focusStats"_s), u"null"_s);
    // Null is a valid answer meaning no statistics: it clears them and also the error of the
    // previous request.
    EXPECT_EQ(store->stats(), std::nullopt);
    EXPECT_EQ(store->statsError(), std::nullopt);
}

TEST_F(ChartFocusStoreTest, WithoutDebounceStatisticsGoOutAtOnce)
{
    // Replaces the fixture's store. The clock is not advanced afterwards, so the request has to
    // leave within setRange itself.
    store = std::make_unique<Store>(
        backend, 0ms, [] { return true; }, clock);
    openSleep();
    store->setRange(FocusRange(1, 3, 10));
    EXPECT_EQ(backend.count(u"chart.focusStats"_s), 1);
}

TEST_F(ChartFocusStoreTest, ReloadKeepsASubRangeOnlyForTheSameCount)
{
    openSleep();
    store->setRange(FocusRange(2, 5, 10));
    clock.advance(150ms);
    Fake::answerJSON(last(u"chart.focusStats"_s), stats(u"2-5"_s));

    // New smoothing changes the values but not the 10 points, so 2 to 5 still names the same
    // points. The range stays, and its statistics are asked anew.
    auto smoothing = store->setSmoothing(3);
    Fake::answerJSON(last(u"chart.focus"_s), focus(u"sleep"_s, u"a"_s, 10, u"all"_s));
    EXPECT_EQ(store->range(), FocusRange(2, 5, 10));
    ASSERT_EQ(backend.count(u"chart.focusStats"_s), 2); // at once, without the debounce
    Fake::answerJSON(last(u"chart.focusStats"_s), stats(u"2-5 smoothed"_s));
    EXPECT_EQ(store->stats()->range, u"2-5 smoothed"_s);

    // With 8 points instead of 10 the old indexes no longer fit. The range becomes the full one,
    // whose statistics came with the answer, so no request follows.
    auto fewer = store->setSmoothing(7);
    Fake::answerJSON(last(u"chart.focus"_s), focus(u"sleep"_s, u"a"_s, 8, u"all"_s));
    EXPECT_EQ(store->range(), FocusRange::all(8));
    EXPECT_EQ(backend.count(u"chart.focusStats"_s), 2);

    store->setRange(FocusRange(1, 2, 8));
    // A change of mode resets the range even though the count stays at 8.
    auto mode = store->setMode(ChartFocusMode::cumulative);
    Fake::answerJSON(last(u"chart.focus"_s), focus(u"sleep"_s, u"a"_s, 8, u"all"_s));
    EXPECT_EQ(store->range(), FocusRange::all(8));
}

TEST_F(ChartFocusStoreTest, TabsAreReportedOnlyOnceAnswered)
{
    QList<QString> reported;
    store->onSelectTab = [&](const QString& tab, ChartSectionID section) {
        EXPECT_EQ(section, ChartSectionID::sleep);
        reported.append(tab);
    };
    openSleep();
    EXPECT_EQ(store->adjacentTab(-1), std::nullopt);
    EXPECT_EQ(store->adjacentTab(1), u"b"_s);
    // An offset far past the last tab gives no tab instead of wrapping round or overflowing.
    EXPECT_EQ(store->adjacentTab(std::numeric_limits<qint64>::max()), std::nullopt);
    auto select = store->selectTab(u"b"_s);
    EXPECT_EQ(store->tab(), u"a"_s);
    EXPECT_TRUE(reported.isEmpty());
    Fake::answerJSON(last(u"chart.focus"_s), focus(u"sleep"_s, u"b"_s, 10, u"all"_s));
    EXPECT_EQ(store->tab(), u"b"_s);
    EXPECT_EQ(reported, QList<QString>{u"b"_s});
    EXPECT_EQ(store->adjacentTab(1), std::nullopt);
    // Selecting the current tab loads again but is not reported a second time.
    auto same = store->selectTab(u"b"_s);
    Fake::answerJSON(last(u"chart.focus"_s), focus(u"sleep"_s, u"b"_s, 10, u"all"_s));
    EXPECT_EQ(reported.size(), 1);

    // After a data change the tab is resolved anew: the request asks for a although b is shown.
    store->resolvedTab = [](ChartSectionID) { return std::optional<QString>(u"a"_s); };
    auto afterData = store->reloadAfterDataChange();
    EXPECT_EQ(last(u"chart.focus"_s)->params.ifObject()->value(u"tab"_s), JSONValue(u"a"_s));
}

TEST_F(ChartFocusStoreTest, PeriodSnapsToPhoneRangesUnlessOverridden)
{
    qint64 dashboardDays = 22;
    std::optional<CompareRequest> compare = CompareRequest{CompareKind::previous, u"2025-01-01"_s, u"2025-01-31"_s};
    // Captures by reference, so each load reads the period and comparison as they are at that
    // moment.
    store->query = [&] { return Store::Query{dashboardDays, compare}; };
    store->setUsesPhoneRanges(true);
    openSleep();
    const auto sent = [&] { return *last(u"chart.focus"_s)->params.ifObject(); };
    // 22 lies 8 days from both 14 and 30, which both occur as snapped periods here; the shorter
    // one is used.
    EXPECT_EQ(sent().value(u"days"_s), JSONValue(14));
    // The two days are set in the request but sent only for a custom comparison, as the later
    // check shows.
    EXPECT_EQ(sent().value(u"compare"_s), focusJSON(uR"({"kind":"previous"})"_s));
    EXPECT_EQ(store->queryDays(), 14);
    dashboardDays = 0;
    // 0 means all days and becomes 365, not the shortest period.
    EXPECT_EQ(store->queryDays(), 365);
    dashboardDays = 105;
    EXPECT_EQ(store->queryDays(), 30);
    // A period set on the store itself is sent as it is, without snapping.
    auto overridden = store->setDays(60);
    EXPECT_EQ(sent().value(u"days"_s), JSONValue(60));
    compare->kind = CompareKind::custom;
    auto reload = store->reload();
    EXPECT_EQ(sent().value(u"compare"_s),
              focusJSON(uR"({"kind":"custom","fromDay":"2025-01-01","toDay":"2025-01-31"})"_s));
    const qsizetype loads = backend.count(u"chart.focus"_s);
    // Setting the same period again starts no load.
    auto unchanged = store->setDays(60);
    EXPECT_EQ(backend.count(u"chart.focus"_s), loads);
}

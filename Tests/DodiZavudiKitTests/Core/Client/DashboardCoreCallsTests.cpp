/*
 * Checks that dashboard calls write the right method and parameters and that their answers are
 * read, or refused, as the caller expects. The client tests share one path: start the call on a
 * fake core, inspect the request it wrote, hand in an answer text, then run the task to its end.
 * That order matters, because only a request already written can be answered. The backend tests
 * put CoreDashboardBackend in front of such clients and check that an operation goes to whichever
 * client is current when it begins.
 */
#include "DashboardFixtures.h"
#include "TestSupport/FakeCore.h"

#include "DodiZavudiKit/Backends/CoreState.h"
#include "DodiZavudiKit/Backends/RPCError.h"
#include "DodiZavudiKit/Core/Client/CoreDashboardBackend.h"

#include "TestSupport/ManualClock.h"
#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

using FakeCore = TestSupport::FakeCore;

const QString workoutJSON = uR"({"start":"2025-03-01T07:00","title":"Lauf","line":"5 km"})"_s;
const QString briefJSON = uR"({"day":"2025-03-01","title":"Sa","summary":"s","closeLabel":"x","disclaimer":"d",)"
                          uR"("sections":[]})"_s;

const CompareRequest custom{CompareKind::custom, u"2025-01-01"_s, u"2025-01-31"_s};
// The values are positional and reappear under their own keys in the expected parameters: 7
// becomes "smoothing", true becomes "baseline" and cumulative becomes "view". The last one, the
// workout, is optional and is reset in the statistics case.
const ChartFocusRequest focusRequest{ChartSectionID::workoutChart, u"pace"_s, 7, true, ChartFocusMode::cumulative,
                                     u"2025-03-01T07:00"_s};

// One row of the table: run starts the call and reduces its result to a short text, so that calls
// with different result types can share one loop. The rest is the expected request, the answer to
// give and the text run must then return.
struct CallCase {
    const char* name;
    std::function<QCoro::Task<QString>(CoreClient)> run; // calls and describes what came back
    QString method;
    QString params;
    QString answer;
    QString returned;
};

// Runs the task and returns the RPCError it ended with, or nothing if it succeeded, so an
// unexpected success shows up as a failed comparison. Other exception types pass through and fail
// the test.
std::optional<RPCError> dashboardFailureOf(QCoro::Task<void>&& task)
{
    try {
        TestSupport::runTask(std::move(task));
    } catch (const RPCError& error) {
        return error;
    }
    return std::nullopt;
}

} // namespace

TEST(DashboardCoreCallsTest, EachCallWritesItsParamsAndReadsItsAnswer)
{
    const CallCase cases[] = {
        {"dashboard without flags",
         [](CoreClient c) -> QCoro::Task<QString> {
             // A missing comparison is written as an explicit null, while a flag that is off
             // leaves no key at all; the expected parameters hold only "days" and "compare".
             co_return (co_await c.dashboard(14, std::nullopt, false, 1s)).title;
         },
         u"dashboard.view"_s, uR"({"days":14,"compare":null})"_s, DashboardFixtures::answer(), u"Übersicht"_s},
        {"dashboard with both flags",
         [](CoreClient c) -> QCoro::Task<QString> {
             co_return QString::number((co_await c.dashboard(30, custom, true, true, 1s)).days);
         },
         u"dashboard.view"_s,
         uR"({"days":30,"compare":{"kind":"custom","fromDay":"2025-01-01","toDay":"2025-01-31"},"editing":true,"widgets":true})"_s,
         DashboardFixtures::answer({}, {}, 30), u"30"_s},
        {"day brief without topic",
         [](CoreClient c) -> QCoro::Task<QString> {
             const auto brief = co_await c.dayBrief(7, u"2025-03-01"_s, std::nullopt, 1s);
             co_return brief ? brief->title : u"none"_s;
         },
         u"dashboard.dayBrief"_s, uR"({"days":7,"day":"2025-03-01","topic":null})"_s, briefJSON, u"Sa"_s},
        {"day brief answered null",
         [](CoreClient c) -> QCoro::Task<QString> {
             // For a day brief, null is a valid answer meaning there is none, so the call returns
             // an empty optional instead of failing.
             const auto brief = co_await c.dayBrief(7, u"2025-03-01"_s, ChartTopic::vitals, 1s);
             co_return brief ? brief->title : u"none"_s;
         },
         u"dashboard.dayBrief"_s, uR"({"days":7,"day":"2025-03-01","topic":"vitals"})"_s, u"null"_s, u"none"_s},
        {"focus: the request's keys flat beside the period",
         [](CoreClient c) -> QCoro::Task<QString> {
             const auto focus = co_await c.chartFocus(90, CompareRequest{}, focusRequest, 1s);
             co_return focus ? focus->title : u"none"_s;
         },
         u"chart.focus"_s,
         uR"({"section":"workoutChart","tab":"pace","smoothing":7,"baseline":true,"view":"cumulative",)"
         uR"("workout":"2025-03-01T07:00","days":90,"compare":{"kind":"previous"}})"_s,
         uR"({"section":"workoutChart","title":"Training","tabs":[],"tab":)"_s +
             DashboardFixtures::chartTab(u"pace"_s, {}) + uR"(,"tools":{},"zoomable":true,"keysHint":"k"})"_s,
         u"Training"_s},
        {"focus statistics with their window",
         [](CoreClient c) -> QCoro::Task<QString> {
             // Works on a copy, because focusRequest is shared with the case above. Without a
             // workout its key disappears from the parameters, unlike "compare", which stays as
             // null. The window 3 and 9 goes out as "start" and "end".
             ChartFocusRequest request = focusRequest;
             request.workout.reset();
             const auto stats = co_await c.chartFocusStats(90, std::nullopt, request, 3, 9, 1s);
             co_return stats ? stats->range : u"none"_s;
         },
         u"chart.focusStats"_s,
         uR"({"section":"workoutChart","tab":"pace","smoothing":7,"baseline":true,"view":"cumulative",)"
         uR"("days":90,"compare":null,"start":3,"end":9})"_s,
         u"null"_s, u"none"_s},
        {"workout detail",
         [](CoreClient c) -> QCoro::Task<QString> {
             const auto workout = co_await c.workoutDetail(30, std::nullopt, u"2025-03-01T07:00"_s, 1s);
             co_return workout ? workout->title : u"none"_s;
         },
         u"chart.workoutDetail"_s, uR"({"days":30,"compare":null,"start":"2025-03-01T07:00"})"_s, workoutJSON,
         u"Lauf"_s},
        {"sport calendar",
         [](CoreClient c) -> QCoro::Task<QString> {
             const auto calendar = co_await c.sportCalendar(365, std::nullopt, u"running"_s, 1s);
             co_return calendar ? calendar->sport : u"none"_s;
         },
         u"chart.sportCalendar"_s, uR"({"days":365,"compare":null,"sport":"running"})"_s,
         uR"({"sport":"running","heatmap":{"tone":"g","weekdayLabels":[],"months":[],"tabs":{}},"dayOf":{},)"
         uR"("firstByDay":{}})"_s,
         u"running"_s},
        {"training home",
         [](CoreClient c) -> QCoro::Task<QString> {
             // The two day texts are empty here, and only "kind" is written; fromDay and toDay
             // appear for the custom comparison.
             const auto home = co_await c.trainingHome(14, CompareRequest{CompareKind::lastYear, {}, {}}, 1s);
             co_return home ? QString::number(home->list.size()) : u"none"_s;
         },
         u"training.home"_s, uR"({"days":14,"compare":{"kind":"lastYear"}})"_s, u"null"_s, u"none"_s},
        {"workout extras",
         [](CoreClient c) -> QCoro::Task<QString> {
             co_return (co_await c.workoutExtras(u"k1"_s, 1s)) ? u"changed"_s : u"same"_s;
         },
         u"workout.extras"_s, uR"({"key":"k1"})"_s, uR"({"changed":true})"_s, u"changed"_s},
        {"demo start: ok false is done as well",
         [](CoreClient c) -> QCoro::Task<QString> {
             // The call returns no value, so reaching the next line is the whole result: an answer
             // with ok false does not raise an error.
             co_await c.startDemo(1s);
             co_return u"done"_s;
         },
         u"demo.start"_s, u"{}"_s, uR"({"ok":false})"_s, u"done"_s},
        {"demo stop",
         [](CoreClient c) -> QCoro::Task<QString> {
             co_await c.stopDemo(1s);
             co_return u"done"_s;
         },
         u"demo.stop"_s, u"{}"_s, uR"({"ok":true})"_s, u"done"_s},
        {"widget layout",
         [](CoreClient c) -> QCoro::Task<QString> {
             // The layout goes out as version 2 and the core answers version 3. Expecting 3 proves
             // that the caller gets the core's layout and not the one it passed in.
             co_return QString::number((co_await c.setWidgetLayout(WidgetLayout{2, {}}, u"mac-1"_s)).version);
         },
         u"widgets.layout.set"_s, uR"({"layout":{"version":2,"pages":{}},"origin":"mac-1"})"_s,
         uR"({"version":3,"pages":{}})"_s, u"3"_s},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeCore core;
        // The task runs up to its first wait as soon as it is created, so the request can be
        // checked before anything awaits the answer. The answer must be given before runTask
        // below, which would otherwise wait for a reply that nobody sends.
        QCoro::Task<QString> task = c.run(core.client());
        ASSERT_EQ(core.sent().size(), 1);
        EXPECT_EQ(core.lastMember(u"method"_s), JSONValue(c.method));
        EXPECT_EQ(core.lastMember(u"params"_s), JSONValue::parse(c.params.toUtf8()));
        core.answerNewest(c.answer.toUtf8());
        EXPECT_EQ(TestSupport::runTask(std::move(task)), c.returned);
    }
}

TEST(DashboardCoreCallsTest, UnreadableAnswersFailAsInvalidResult)
{
    // Each answer is valid JSON of the wrong shape: null where a value is required, 14.5 where
    // whole days are expected, an object without its required keys, or a number in place of the
    // start text. An empty object fails for a day brief although null is accepted there.
    const std::pair<std::function<QCoro::Task<void>(CoreClient)>, QString> cases[] = {
        {[](CoreClient c) -> QCoro::Task<void> { co_await c.dashboard(14, std::nullopt, false, 1s); }, u"null"_s},
        {[](CoreClient c) -> QCoro::Task<void> { co_await c.dashboard(14, std::nullopt, false, 1s); },
         DashboardFixtures::answer().replace(u"\"days\":14"_s, u"\"days\":14.5"_s)},
        {[](CoreClient c) -> QCoro::Task<void> { co_await c.dayBrief(14, u"d"_s, std::nullopt, 1s); }, u"{}"_s},
        {[](CoreClient c) -> QCoro::Task<void> { co_await c.workoutDetail(14, std::nullopt, u"s"_s, 1s); },
         uR"({"start":1})"_s},
        {[](CoreClient c) -> QCoro::Task<void> { co_await c.startDemo(1s); }, u"{}"_s},
        {[](CoreClient c) -> QCoro::Task<void> { co_await c.workoutExtras(u"k"_s, 1s); }, u"null"_s},
        {[](CoreClient c) -> QCoro::Task<void> { co_await c.setWidgetLayout(WidgetLayout{}, u"o"_s); }, u"null"_s},
    };
    for (const auto& [operation, answer] : cases) {
        SCOPED_TRACE(answer.toStdString());
        FakeCore core;
        QCoro::Task<void> task = operation(core.client());
        core.answerNewest(answer.toUtf8());
        EXPECT_EQ(dashboardFailureOf(std::move(task)), RPCError::invalidResult());
        EXPECT_EQ(core.loggedCodes, (QList<std::optional<qint64>>{RPCError::invalidResult().code()}))
            << "the record names what the caller got";
    }
}

TEST(CoreDashboardBackendTest, ForwardsToTheCurrentClientAndHoldsRestarts)
{
    FakeCore first;
    FakeCore second;
    // The lambda below captures this pointer by reference, so assigning it later switches the
    // backend to another core without building a new backend.
    FakeCore* current = &first;
    int holds = 0;
    int releases = 0;
    CoreDashboardBackend backend([&current]() -> QCoro::Task<CoreClient> { co_return current->client(); },
                                 [&holds] { ++holds; }, [&releases] { ++releases; });

    auto widgets = backend.dashboardWithWidgets(7, std::nullopt, false, true, std::nullopt);
    EXPECT_EQ(first.lastMember(u"params"_s), JSONValue::parse(R"({"days":7,"compare":null,"widgets":true})"));
    first.answerNewest(DashboardFixtures::answer({}, {}, 7).toUtf8());
    EXPECT_EQ(TestSupport::runTask(std::move(widgets)).days, 7);

    // After a restart the next operation reaches the new core; the plain form sends no widgets flag.
    current = &second;
    auto plain = backend.dashboard(7, std::nullopt, false, std::nullopt);
    ASSERT_EQ(second.sent().size(), 1);
    EXPECT_EQ(second.lastMember(u"params"_s), JSONValue::parse(R"({"days":7,"compare":null})"));
    second.answerNewest(DashboardFixtures::answer({}, {}, 7).toUtf8());
    TestSupport::runTask(std::move(plain));
    // Still one request: the second operation did not reach the old core as well.
    EXPECT_EQ(first.sent().size(), 1);

    TestSupport::runTask(backend.holdCoreRestart());
    TestSupport::runTask(backend.releaseCoreRestart());
    EXPECT_EQ(holds, 1);
    EXPECT_EQ(releases, 1);
}

TEST(CoreDashboardBackendTest, WithoutACoreEveryRequestFailsAndNothingIsSent)
{
    FakeCore core;
    CoreDashboardBackend backend(
        []() -> QCoro::Task<CoreClient> {
            throw CoreProcessError(CoreProcessError::Kind::stopped);
            // Never reached, but needed: a co_return makes the lambda a coroutine, so the
            // exception is stored in the task and thrown where it is awaited. Without it the
            // lambda would be a plain function that throws on the call itself.
            co_return CoreClient(nullptr);
        },
        [] {}, [] {});
    // These coroutines reach the backend through their closures, not through copies in the task.
    // The array therefore has to outlive the tasks, which it does because the loop finishes one
    // before it starts the next.
    const std::function<QCoro::Task<void>()> operations[] = {
        [&]() -> QCoro::Task<void> { co_await backend.dashboard(7, std::nullopt, false, 1s); },
        [&]() -> QCoro::Task<void> { co_await backend.dayBrief(7, u"d"_s, std::nullopt, 1s); },
        [&]() -> QCoro::Task<void> { co_await backend.startDemo(1s); },
        [&]() -> QCoro::Task<void> { co_await backend.action(u"sync"_s, std::nullopt, std::nullopt, 1s); },
        [&]() -> QCoro::Task<void> { co_await backend.workoutExtras(u"k"_s, 1s); },
    };
    for (const auto& operation : operations)
        EXPECT_THROW(TestSupport::runTask(operation()), CoreProcessError);
    // Holding a restart calls only the hold function and needs no client, so it works even without
    // a core.
    EXPECT_NO_THROW(TestSupport::runTask(backend.holdCoreRestart()));
}

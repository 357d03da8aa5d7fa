/*
 * Stands in for the core behind the dashboard backend interface. Most methods pack their arguments
 * into the request's parameters, record a call under the core's method name and wait on it until
 * it is answered, by the test or by an automatic answer; then they decode the answer or drop it.
 * Recorded calls stay in one list in order of arrival, which lets tests count them, look them up
 * and check their parameters.
 */
#include "FakeDashboardBackend.h"

#include "DodiZavudiKit/Backends/DashboardDecoding.h"
#include "DodiZavudiKit/Backends/DashboardParams.h"

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

namespace TestSupport {

namespace {

JSONValue unitsParams(const MacUnitDefaults& mac) { return JSONValue(JSONValue::Object{{u"mac"_s, mac.encode()}}); }

// A JSON null from the core means that there is nothing to show and becomes an empty optional.
std::optional<JSONValue> rawAnswer(const JSONValue& value)
{
    return value.isNull() ? std::nullopt : std::optional<JSONValue>(value);
}

// For methods that have no answer to wait for; the call is marked done from the start so that it
// doesn't look open.
std::shared_ptr<FakeDashboardBackend::Call> finishedCall(const QString& method)
{
    auto call = std::make_shared<FakeDashboardBackend::Call>();
    call->method = method;
    call->done = true;
    return call;
}

} // namespace

// Registers the call and returns what the caller awaits. The list and the awaiter share one Call
// object, so an answer the test puts on the listed call reaches the waiting coroutine.
FakeDashboardBackend::Awaiter FakeDashboardBackend::record(const QString& method, JSONValue params)
{
    auto call = std::make_shared<Call>();
    call->method = method;
    call->params = std::move(params);
    // Appended before the automatic answers are looked up, so calls answered that way are counted
    // too.
    calls.append(call);
    if (const auto it = m_autoAnswers.constFind(method); it != m_autoAnswers.constEnd()) {
        // The stored answer is copied and stays in place, so it serves every later call of that
        // method as well.
        call->answer = *it;
        call->done = true;
    }
    return Awaiter{call};
}

QCoro::Task<DashboardView> FakeDashboardBackend::dashboard(qint64 days, std::optional<CompareRequest> compare,
                                                           bool editing, TimeLimit limit)
{
    // Both page methods end up as dashboard.view; tests can tell them apart only by the widgets
    // flag in the parameters.
    co_return co_await dashboardWithWidgets(days, std::move(compare), editing, false, limit);
}

// The time limit is ignored, here and in the other methods: no call times out by itself, and a
// test that needs a timeout fails the call with that error.
QCoro::Task<DashboardView> FakeDashboardBackend::dashboardWithWidgets(qint64 days,
                                                                      std::optional<CompareRequest> compare,
                                                                      bool editing, bool widgets, TimeLimit)
{
    const JSONValue answer = co_await record(u"dashboard.view"_s, DashboardParams::view(days, compare, editing, widgets));
    co_return DashboardView::decode(answer);
}

QCoro::Task<DashboardLayout> FakeDashboardBackend::setLayout(DashboardLayout layout, TimeLimit)
{
    // The answer only decides when the caller goes on; the layout returned is the one passed in,
    // whatever the answer holds.
    co_await record(u"layout.set"_s, layout.encode());
    co_return layout;
}

QCoro::Task<std::optional<DayBriefView>> FakeDashboardBackend::dayBrief(qint64 days, QString day,
                                                                        std::optional<ChartTopic> topic, TimeLimit)
{
    // The decoding allows for a null answer, which stands for a day without a brief.
    co_return decodeNullable<DayBriefView>(co_await record(u"dashboard.dayBrief"_s, DashboardParams::dayBrief(days, day, topic)));
}

QCoro::Task<WelcomeStatus> FakeDashboardBackend::welcomeStatus(TimeLimit)
{
    // Both members are required, so an answer to settings.get must contain them even when a test
    // cares about only one.
    const JSONValue answer = co_await record(u"settings.get"_s, JSONValue());
    const ObjectReader r(answer);
    co_return WelcomeStatus{r.required<bool>(u"welcomed"_s), r.required<bool>(u"hasMeasurements"_s)};
}

// Nothing is decoded here or in the two demo switches; the answer merely lets the caller continue.
QCoro::Task<> FakeDashboardBackend::welcomeDone(TimeLimit) { co_await record(u"welcome.done"_s, JSONValue()); }

QCoro::Task<> FakeDashboardBackend::startDemo(TimeLimit) { co_await record(u"demo.start"_s, JSONValue()); }

QCoro::Task<> FakeDashboardBackend::stopDemo(TimeLimit) { co_await record(u"demo.stop"_s, JSONValue()); }

QCoro::Task<UnitsState> FakeDashboardBackend::units(MacUnitDefaults mac, TimeLimit)
{
    // The content of the answer is dropped and a default state returned, so a test can't feed
    // particular units through this method.
    co_await record(u"units.get"_s, unitsParams(mac));
    co_return UnitsState();
}

QCoro::Task<std::optional<ChartFocusView>> FakeDashboardBackend::chartFocus(qint64 days,
                                                                            std::optional<CompareRequest> compare,
                                                                            ChartFocusRequest request, TimeLimit)
{
    co_return decodeNullable<ChartFocusView>(
        co_await record(u"chart.focus"_s, DashboardParams::focus(days, compare, request)));
}

QCoro::Task<std::optional<ChartFocusStats>> FakeDashboardBackend::chartFocusStats(qint64 days,
                                                                                  std::optional<CompareRequest> compare,
                                                                                  ChartFocusRequest request,
                                                                                  qint64 start, qint64 end, TimeLimit)
{
    // The start and end of the selected span travel as a pair next to the focus parameters that
    // chartFocus sends too.
    co_return decodeNullable<ChartFocusStats>(co_await record(
        u"chart.focusStats"_s, DashboardParams::focus(days, compare, request, std::pair(start, end))));
}

QCoro::Task<std::optional<SportCalendarView>> FakeDashboardBackend::sportCalendar(qint64 days,
                                                                                  std::optional<CompareRequest> compare,
                                                                                  QString sport, TimeLimit)
{
    // The sport is added as one named member to the usual period parameters; workoutDetail does
    // the same with the workout's start.
    co_return decodeNullable<SportCalendarView>(
        co_await record(u"chart.sportCalendar"_s, DashboardParams::period(days, compare, std::pair(u"sport"_s, sport))));
}

QCoro::Task<bool> FakeDashboardBackend::workoutExtras(QString key, TimeLimit)
{
    const JSONValue params(JSONValue::Object{{u"key"_s, key}});
    const JSONValue answer = co_await record(u"workout.extras"_s, params);
    // The answer must be an object with a boolean changed member; unlike the nullable answers,
    // null does not fit here.
    co_return ObjectReader(answer).required<bool>(u"changed"_s);
}

QCoro::Task<std::optional<JSONValue>> FakeDashboardBackend::trainingHome(qint64 days,
                                                                         std::optional<CompareRequest> compare,
                                                                         TimeLimit)
{
    // Handed on as raw JSON without decoding, so a malformed page is not noticed at this point.
    co_return rawAnswer(co_await record(u"training.home"_s, DashboardParams::period(days, compare)));
}

QCoro::Task<ActionResult> FakeDashboardBackend::action(QString name, std::optional<JSONValue> payload,
                                                       FolderChoice folder, TimeLimit)
{
    // All actions are recorded as settings.action, so a test has to read the parameters to learn
    // which one was asked for.
    const JSONValue params = SettingsActionParams{name, std::move(payload), std::move(folder)}.encode();
    co_return ActionResult::decode(co_await record(u"settings.action"_s, params));
}

QCoro::Task<std::optional<WorkoutSummaryView>>
FakeDashboardBackend::workoutDetail(qint64 days, std::optional<CompareRequest> compare, QString start, TimeLimit)
{
    co_return decodeNullable<WorkoutSummaryView>(
        co_await record(u"chart.workoutDetail"_s, DashboardParams::period(days, compare, std::pair(u"start"_s, start))));
}

// Finishes without waiting and bypasses record(), so automatic answers don't apply. The entry in
// the call list still shows whether the hold came before or after other requests, and the release
// below works the same way.
QCoro::Task<> FakeDashboardBackend::holdCoreRestart()
{
    calls.append(finishedCall(u"holdCoreRestart"_s));
    co_return;
}

QCoro::Task<> FakeDashboardBackend::releaseCoreRestart()
{
    calls.append(finishedCall(u"releaseCoreRestart"_s));
    co_return;
}

} // namespace TestSupport

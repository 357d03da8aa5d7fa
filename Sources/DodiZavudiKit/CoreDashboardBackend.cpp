/*
 * Forwards dashboard requests to the core, asking its client source for a client on each call. A
 * request awaits m_client() and then the client's method, so a failure in either step reaches the
 * caller as an exception. forProcess() ties the source and the two restart controls to a
 * CoreProcess through a QPointer, while the constructor takes other callables too, which keeps the
 * request methods free of the process class. The restart methods run their controls directly and
 * need no client. No answer is kept between calls.
 */
#include "DodiZavudiKit/CoreDashboardBackend.h"

#include "DodiZavudiKit/CoreProcess.h"

#include <QPointer>

namespace DodiZavudiKit {

namespace {

// The QPointer is a by-value parameter, so the coroutine frame owns its own copy and does not
// depend on the lambda that started it.
QCoro::Task<CoreClient> clientOf(QPointer<CoreProcess> process)
{
    // The process may have been destroyed since the backend was made. The error is thrown inside
    // the task, so it surfaces where the caller awaits the client.
    if (!process)
        throw CoreProcessError(CoreProcessError::Kind::stopped);
    co_return CoreClient(co_await process->connection());
}

} // namespace

// The three callables are stored and run later: the source once per request, the controls from
// holdCoreRestart() and releaseCoreRestart().
CoreDashboardBackend::CoreDashboardBackend(ClientSource client, RestartControl holdRestart,
                                           RestartControl releaseRestart)
    : m_client(std::move(client)), m_hold(std::move(holdRestart)), m_release(std::move(releaseRestart))
{
}

CoreDashboardBackend CoreDashboardBackend::forProcess(CoreProcess& process)
{
    // A captured plain reference would dangle once the process is destroyed; the QPointer turns
    // null instead, and each of the three lambdas holds a copy.
    const QPointer<CoreProcess> guarded(&process);
    return CoreDashboardBackend(
        [guarded] { return clientOf(guarded); },
        [guarded] {
            // Without a process there is nothing to hold, so this does nothing, whereas a request
            // would fail with the stopped error.
            if (guarded)
                guarded->holdRestart();
        },
        [guarded] {
            // A hold may be released after the process has gone; that is silent too.
            if (guarded)
                guarded->releaseRestart();
        });
}

QCoro::Task<DashboardView> CoreDashboardBackend::dashboard(qint64 days, std::optional<CompareRequest> compare,
                                                           bool editing, TimeLimit limit)
{
    // The same request as dashboardWithWidgets() with widgets set to false.
    co_return co_await dashboardWithWidgets(days, std::move(compare), editing, false, limit);
}

QCoro::Task<DashboardView> CoreDashboardBackend::dashboardWithWidgets(qint64 days,
                                                                      std::optional<CompareRequest> compare,
                                                                      bool editing, bool widgets, TimeLimit limit)
{
    // The client is a local in the coroutine frame, so it stays alive until the call awaited below
    // has finished.
    const CoreClient client = co_await m_client();
    co_return co_await client.dashboard(days, std::move(compare), editing, widgets, limit);
}

QCoro::Task<DashboardLayout> CoreDashboardBackend::setLayout(DashboardLayout layout, TimeLimit limit)
{
    const CoreClient client = co_await m_client();
    // The limit is handed to this call alone; the wait for the client above is not given one.
    co_return co_await client.setLayout(std::move(layout), limit);
}

QCoro::Task<std::optional<DayBriefView>> CoreDashboardBackend::dayBrief(qint64 days, QString day,
                                                                        std::optional<ChartTopic> topic,
                                                                        TimeLimit limit)
{
    const CoreClient client = co_await m_client();
    co_return co_await client.dayBrief(days, std::move(day), topic, limit);
}

QCoro::Task<WelcomeStatus> CoreDashboardBackend::welcomeStatus(TimeLimit limit)
{
    const CoreClient client = co_await m_client();
    co_return co_await client.welcomeStatus(limit);
}

QCoro::Task<> CoreDashboardBackend::welcomeDone(TimeLimit limit)
{
    const CoreClient client = co_await m_client();
    // There is no answer to return: finishing without an exception is the only sign of success.
    co_await client.welcomeDone(limit);
}

QCoro::Task<> CoreDashboardBackend::startDemo(TimeLimit limit)
{
    const CoreClient client = co_await m_client();
    co_await client.startDemo(limit);
}

QCoro::Task<> CoreDashboardBackend::stopDemo(TimeLimit limit)
{
    const CoreClient client = co_await m_client();
    co_await client.stopDemo(limit);
}

QCoro::Task<UnitsState> CoreDashboardBackend::units(MacUnitDefaults mac, TimeLimit limit)
{
    const CoreClient client = co_await m_client();
    co_return co_await client.units(std::move(mac), limit);
}

QCoro::Task<ActionResult> CoreDashboardBackend::action(QString name, std::optional<JSONValue> payload,
                                                       FolderChoice folder, TimeLimit limit)
{
    const CoreClient client = co_await m_client();
    // Name, payload and folder are by-value parameters held in the coroutine frame, so they
    // survive the wait for the client and can then be moved on.
    co_return co_await client.action(std::move(name), std::move(payload), std::move(folder), limit);
}

QCoro::Task<std::optional<JSONValue>> CoreDashboardBackend::chartFocus(qint64 days,
                                                                       std::optional<CompareRequest> compare,
                                                                       ChartFocusRequest request, TimeLimit limit)
{
    const CoreClient client = co_await m_client();
    co_return co_await client.chartFocus(days, std::move(compare), std::move(request), limit);
}

QCoro::Task<std::optional<JSONValue>> CoreDashboardBackend::chartFocusStats(qint64 days,
                                                                            std::optional<CompareRequest> compare,
                                                                            ChartFocusRequest request, qint64 start,
                                                                            qint64 end, TimeLimit limit)
{
    const CoreClient client = co_await m_client();
    co_return co_await client.chartFocusStats(days, std::move(compare), std::move(request), start, end, limit);
}

QCoro::Task<std::optional<WorkoutSummaryView>> CoreDashboardBackend::workoutDetail(qint64 days,
                                                                                   std::optional<CompareRequest> compare,
                                                                                   QString start, TimeLimit limit)
{
    const CoreClient client = co_await m_client();
    co_return co_await client.workoutDetail(days, std::move(compare), std::move(start), limit);
}

QCoro::Task<std::optional<JSONValue>> CoreDashboardBackend::sportCalendar(qint64 days,
                                                                          std::optional<CompareRequest> compare,
                                                                          QString sport, TimeLimit limit)
{
    const CoreClient client = co_await m_client();
    co_return co_await client.sportCalendar(days, std::move(compare), std::move(sport), limit);
}

QCoro::Task<std::optional<JSONValue>> CoreDashboardBackend::trainingHome(qint64 days,
                                                                         std::optional<CompareRequest> compare,
                                                                         TimeLimit limit)
{
    const CoreClient client = co_await m_client();
    co_return co_await client.trainingHome(days, std::move(compare), limit);
}

QCoro::Task<bool> CoreDashboardBackend::workoutExtras(QString key, TimeLimit limit)
{
    const CoreClient client = co_await m_client();
    co_return co_await client.workoutExtras(std::move(key), limit);
}

QCoro::Task<> CoreDashboardBackend::holdCoreRestart()
{
    // Nothing is awaited, so the control has run by the time the task completes; co_return is what
    // makes this function a coroutine.
    m_hold();
    co_return;
}

QCoro::Task<> CoreDashboardBackend::releaseCoreRestart()
{
    // Releases are not counted or matched against holds here; each call runs the control once.
    m_release();
    co_return;
}

QCoro::Task<WidgetLayout> CoreDashboardBackend::setWidgetLayout(WidgetLayout layout, QString origin)
{
    const CoreClient client = co_await m_client();
    // Unlike the other requests sent through a client here, this one passes no time limit.
    co_return co_await client.setWidgetLayout(std::move(layout), std::move(origin));
}

} // namespace DodiZavudiKit

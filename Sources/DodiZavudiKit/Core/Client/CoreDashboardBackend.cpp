#include "DodiZavudiKit/Core/Client/CoreDashboardBackend.h"

#include "DodiZavudiKit/Core/Client/CoreClientCall.h"

#include "DodiZavudiKit/Core/CoreProcess.h"

#include <QPointer>

namespace DodiZavudiKit {

namespace {

QCoro::Task<CoreClient> clientOf(QPointer<CoreProcess> process)
{
    if (!process)
        throw CoreProcessError(CoreProcessError::Kind::stopped);
    co_return CoreClient(co_await process->connection());
}

} // namespace

CoreDashboardBackend::CoreDashboardBackend(ClientSource client, RestartControl holdRestart,
                                           RestartControl releaseRestart)
    : m_client(std::move(client)), m_hold(std::move(holdRestart)), m_release(std::move(releaseRestart))
{
}

CoreDashboardBackend CoreDashboardBackend::forProcess(CoreProcess& process)
{
    const QPointer<CoreProcess> guarded(&process);
    return CoreDashboardBackend(
        [guarded] { return clientOf(guarded); },
        [guarded] {
            if (guarded)
                guarded->holdRestart();
        },
        [guarded] {
            if (guarded)
                guarded->releaseRestart();
        });
}

QCoro::Task<DashboardView> CoreDashboardBackend::dashboard(qint64 days, std::optional<CompareRequest> compare,
                                                           bool editing, TimeLimit limit)
{
    return dashboardWithWidgets(days, std::move(compare), editing, false, limit);
}

QCoro::Task<DashboardView> CoreDashboardBackend::dashboardWithWidgets(qint64 days,
                                                                      std::optional<CompareRequest> compare,
                                                                      bool editing, bool widgets, TimeLimit limit)
{
    const CoreClient client = co_await m_client();
    co_return co_await client.dashboard(days, std::move(compare), editing, widgets, limit);
}

QCoro::Task<DashboardLayout> CoreDashboardBackend::setLayout(DashboardLayout layout, TimeLimit limit)
{
    return callOnCore(m_client, &CoreClient::setLayout, layout, limit);
}

QCoro::Task<std::optional<DayBriefView>> CoreDashboardBackend::dayBrief(qint64 days, QString day,
                                                                        std::optional<ChartTopic> topic,
                                                                        TimeLimit limit)
{
    return callOnCore(m_client, &CoreClient::dayBrief, days, day, topic, limit);
}

QCoro::Task<WelcomeStatus> CoreDashboardBackend::welcomeStatus(TimeLimit limit)
{
    return callOnCore(m_client, &CoreClient::welcomeStatus, limit);
}

QCoro::Task<> CoreDashboardBackend::welcomeDone(TimeLimit limit)
{
    return callOnCore(m_client, &CoreClient::welcomeDone, limit);
}

QCoro::Task<> CoreDashboardBackend::startDemo(TimeLimit limit)
{
    return callOnCore(m_client, &CoreClient::startDemo, limit);
}

QCoro::Task<> CoreDashboardBackend::stopDemo(TimeLimit limit)
{
    return callOnCore(m_client, &CoreClient::stopDemo, limit);
}

QCoro::Task<UnitsState> CoreDashboardBackend::units(MacUnitDefaults mac, TimeLimit limit)
{
    return callOnCore(m_client, &CoreClient::units, mac, limit);
}

QCoro::Task<ActionResult> CoreDashboardBackend::action(QString name, std::optional<JSONValue> payload,
                                                       FolderChoice folder, TimeLimit limit)
{
    return callOnCore(m_client, &CoreClient::action, name, payload, folder, limit);
}

QCoro::Task<std::optional<ChartFocusView>> CoreDashboardBackend::chartFocus(qint64 days,
                                                                       std::optional<CompareRequest> compare,
                                                                       ChartFocusRequest request, TimeLimit limit)
{
    return callOnCore(m_client, &CoreClient::chartFocus, days, compare, request, limit);
}

QCoro::Task<std::optional<ChartFocusStats>> CoreDashboardBackend::chartFocusStats(qint64 days,
                                                                            std::optional<CompareRequest> compare,
                                                                            ChartFocusRequest request, qint64 start,
                                                                            qint64 end, TimeLimit limit)
{
    return callOnCore(m_client, &CoreClient::chartFocusStats, days, compare, request, start, end, limit);
}

QCoro::Task<std::optional<WorkoutSummaryView>> CoreDashboardBackend::workoutDetail(qint64 days,
                                                                                   std::optional<CompareRequest> compare,
                                                                                   QString start, TimeLimit limit)
{
    return callOnCore(m_client, &CoreClient::workoutDetail, days, compare, start, limit);
}

QCoro::Task<std::optional<SportCalendarView>> CoreDashboardBackend::sportCalendar(qint64 days,
                                                                          std::optional<CompareRequest> compare,
                                                                          QString sport, TimeLimit limit)
{
    return callOnCore(m_client, &CoreClient::sportCalendar, days, compare, sport, limit);
}

QCoro::Task<std::optional<JSONValue>> CoreDashboardBackend::trainingHome(qint64 days,
                                                                         std::optional<CompareRequest> compare,
                                                                         TimeLimit limit)
{
    return callOnCore(m_client, &CoreClient::trainingHome, days, compare, limit);
}

QCoro::Task<bool> CoreDashboardBackend::workoutExtras(QString key, TimeLimit limit)
{
    return callOnCore(m_client, &CoreClient::workoutExtras, key, limit);
}

QCoro::Task<> CoreDashboardBackend::holdCoreRestart()
{
    m_hold();
    co_return;
}

QCoro::Task<> CoreDashboardBackend::releaseCoreRestart()
{
    m_release();
    co_return;
}

QCoro::Task<WidgetLayout> CoreDashboardBackend::setWidgetLayout(WidgetLayout layout, QString origin)
{
    return callOnCore(m_client, &CoreClient::setWidgetLayout, layout, origin);
}

} // namespace DodiZavudiKit

#pragma once

#include "DodiZavudiKit/Core/Client/CoreClient.h"
#include "DodiZavudiKit/Backends/DashboardBackend.h"

#include <functional>

namespace DodiZavudiKit {

class CoreProcess;

// The dashboard side's way to the supervised core: every operation asks for a client on the core's
// current connection first, so the stores reach a restarted core without a new backend and wait while
// it starts. Nothing is cached, retried or translated; the time limit covers only the core call.
class CoreDashboardBackend final : public DashboardBackend {
public:
    using ClientSource = std::function<QCoro::Task<CoreClient>()>;
    using RestartControl = std::function<void()>;

    CoreDashboardBackend(ClientSource client, RestartControl holdRestart, RestartControl releaseRestart);
    // Over the one core process of the application; fails with CoreProcessError once it is gone.
    static CoreDashboardBackend forProcess(CoreProcess& process);

    QCoro::Task<DashboardView> dashboard(qint64 days, std::optional<CompareRequest> compare, bool editing,
                                         TimeLimit limit) override;
    QCoro::Task<DashboardView> dashboardWithWidgets(qint64 days, std::optional<CompareRequest> compare, bool editing,
                                                    bool widgets, TimeLimit limit) override;
    QCoro::Task<DashboardLayout> setLayout(DashboardLayout layout, TimeLimit limit) override;
    QCoro::Task<std::optional<DayBriefView>> dayBrief(qint64 days, QString day, std::optional<ChartTopic> topic,
                                                      TimeLimit limit) override;
    QCoro::Task<WelcomeStatus> welcomeStatus(TimeLimit limit) override;
    QCoro::Task<> welcomeDone(TimeLimit limit) override;
    QCoro::Task<> startDemo(TimeLimit limit) override;
    QCoro::Task<> stopDemo(TimeLimit limit) override;
    QCoro::Task<UnitsState> units(MacUnitDefaults mac, TimeLimit limit) override;
    QCoro::Task<ActionResult> action(QString name, std::optional<JSONValue> payload, FolderChoice folder,
                                     TimeLimit limit) override;
    QCoro::Task<std::optional<ChartFocusView>> chartFocus(qint64 days, std::optional<CompareRequest> compare,
                                                     ChartFocusRequest request, TimeLimit limit) override;
    QCoro::Task<std::optional<ChartFocusStats>> chartFocusStats(qint64 days, std::optional<CompareRequest> compare,
                                                          ChartFocusRequest request, qint64 start, qint64 end,
                                                          TimeLimit limit) override;
    QCoro::Task<std::optional<WorkoutSummaryView>> workoutDetail(qint64 days, std::optional<CompareRequest> compare,
                                                                 QString start, TimeLimit limit) override;
    QCoro::Task<std::optional<SportCalendarView>> sportCalendar(qint64 days, std::optional<CompareRequest> compare,
                                                        QString sport, TimeLimit limit) override;
    QCoro::Task<std::optional<JSONValue>> trainingHome(qint64 days, std::optional<CompareRequest> compare,
                                                       TimeLimit limit) override;
    QCoro::Task<bool> workoutExtras(QString key, TimeLimit limit) override;
    QCoro::Task<> holdCoreRestart() override;
    QCoro::Task<> releaseCoreRestart() override;

    // The widget board's save; always 30 s.
    QCoro::Task<WidgetLayout> setWidgetLayout(WidgetLayout layout, QString origin);

private:
    ClientSource m_client;
    RestartControl m_hold;
    RestartControl m_release;
};

} // namespace DodiZavudiKit

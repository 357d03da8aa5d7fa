#pragma once

#include "DodiZavudiKit/Backends/CoreClientModels.h"
#include "DodiZavudiKit/Backends/TimeLimit.h"
#include "DodiZavudiKit/Models/Dashboard/CompareRequest.h"
#include "DodiZavudiKit/Models/Dashboard/DashboardView.h"
#include "DodiZavudiKit/Models/Dashboard/DayBriefView.h"
#include "DodiZavudiKit/Models/Settings/SettingsActionModels.h"
#include "DodiZavudiKit/Models/Settings/UnitsModels.h"
#include "DodiZavudiKit/Models/Training/ChartFocusView.h"
#include "DodiZavudiKit/Models/Training/TrainingHomeView.h"

#include <QCoro/QCoroTask>

namespace DodiZavudiKit {

// The one way from the dashboard side to the core. Every request may fail with the core call's error
// (RPCError, or CoreProcessError while the core is not running). The training answer is handed on as
// the core's JSON until its model exists.
class DashboardBackend {
public:
    virtual ~DashboardBackend() = default;

    virtual QCoro::Task<DashboardView> dashboard(qint64 days, std::optional<CompareRequest> compare, bool editing,
                                                 TimeLimit limit) = 0;
    // Without its own form the widgets flag is dropped.
    virtual QCoro::Task<DashboardView> dashboardWithWidgets(qint64 days, std::optional<CompareRequest> compare,
                                                            bool editing, bool widgets, TimeLimit limit);
    virtual QCoro::Task<DashboardLayout> setLayout(DashboardLayout layout, TimeLimit limit) = 0;
    virtual QCoro::Task<std::optional<DayBriefView>> dayBrief(qint64 days, QString day, std::optional<ChartTopic> topic,
                                                              TimeLimit limit) = 0;
    virtual QCoro::Task<WelcomeStatus> welcomeStatus(TimeLimit limit) = 0;
    virtual QCoro::Task<> welcomeDone(TimeLimit limit) = 0;
    virtual QCoro::Task<> startDemo(TimeLimit limit) = 0;
    virtual QCoro::Task<> stopDemo(TimeLimit limit) = 0;
    virtual QCoro::Task<UnitsState> units(MacUnitDefaults mac, TimeLimit limit) = 0;
    virtual QCoro::Task<ActionResult> action(QString name, std::optional<JSONValue> payload, FolderChoice folder,
                                             TimeLimit limit) = 0;
    virtual QCoro::Task<std::optional<ChartFocusView>> chartFocus(qint64 days, std::optional<CompareRequest> compare,
                                                                  ChartFocusRequest request, TimeLimit limit) = 0;
    virtual QCoro::Task<std::optional<ChartFocusStats>> chartFocusStats(qint64 days,
                                                                        std::optional<CompareRequest> compare,
                                                                        ChartFocusRequest request, qint64 start,
                                                                        qint64 end, TimeLimit limit) = 0;
    virtual QCoro::Task<std::optional<WorkoutSummaryView>>
    workoutDetail(qint64 days, std::optional<CompareRequest> compare, QString start, TimeLimit limit) = 0;
    virtual QCoro::Task<std::optional<SportCalendarView>>
    sportCalendar(qint64 days, std::optional<CompareRequest> compare, QString sport, TimeLimit limit) = 0;
    virtual QCoro::Task<std::optional<TrainingHomeView>>
    trainingHome(qint64 days, std::optional<CompareRequest> compare, TimeLimit limit) = 0;
    // Whether the workout's online extras changed; without its own form nothing is asked.
    virtual QCoro::Task<bool> workoutExtras(QString key, TimeLimit limit);
    // Keep the core supervisor from a planned restart meanwhile; cannot fail.
    virtual QCoro::Task<> holdCoreRestart();
    virtual QCoro::Task<> releaseCoreRestart();
};

} // namespace DodiZavudiKit

#pragma once

#include "DodiZavudiKit/Backends/DashboardBackend.h"

#include <memory>
#include <optional>

namespace DodiZavudiApp {

// The dashboard store's backend, which can send the calls the store and its window make first (the
// units, the first view and whether to welcome the user) as soon as the core is ready, while the texts
// load and the stores are made. The store's own first call with the same arguments takes the answer of
// the call sent early; every other call, and a call sent early that failed, goes to the core as asked.
class OpeningDashboardBackend final : public DodiZavudiKit::DashboardBackend {
public:
    explicit OpeningDashboardBackend(std::unique_ptr<DodiZavudiKit::DashboardBackend> core);

    // The first load of a new store: no compare period, not editing, with the widgets.
    static constexpr qint64 openingDays = 14;
    void sendOpeningCalls(DodiZavudiKit::MacUnitDefaults mac);
    // Answers of a core run that has ended are not handed on.
    void dropOpeningCalls();

    QCoro::Task<DodiZavudiKit::DashboardView> dashboard(qint64 days,
                                                        std::optional<DodiZavudiKit::CompareRequest> compare,
                                                        bool editing, DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<DodiZavudiKit::DashboardView> dashboardWithWidgets(qint64 days,
                                                                   std::optional<DodiZavudiKit::CompareRequest> compare,
                                                                   bool editing, bool widgets,
                                                                   DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<DodiZavudiKit::DashboardLayout> setLayout(DodiZavudiKit::DashboardLayout layout,
                                                          DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<std::optional<DodiZavudiKit::DayBriefView>> dayBrief(qint64 days, QString day,
                                                                     std::optional<DodiZavudiKit::ChartTopic> topic,
                                                                     DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<DodiZavudiKit::WelcomeStatus> welcomeStatus(DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<> welcomeDone(DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<> startDemo(DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<> stopDemo(DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<DodiZavudiKit::UnitsState> units(DodiZavudiKit::MacUnitDefaults mac,
                                                 DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<DodiZavudiKit::ActionResult> action(QString name, std::optional<DodiZavudiKit::JSONValue> payload,
                                                    DodiZavudiKit::FolderChoice folder,
                                                    DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<std::optional<DodiZavudiKit::ChartFocusView>>
    chartFocus(qint64 days, std::optional<DodiZavudiKit::CompareRequest> compare,
               DodiZavudiKit::ChartFocusRequest request, DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<std::optional<DodiZavudiKit::ChartFocusStats>>
    chartFocusStats(qint64 days, std::optional<DodiZavudiKit::CompareRequest> compare,
                    DodiZavudiKit::ChartFocusRequest request, qint64 start, qint64 end,
                    DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<std::optional<DodiZavudiKit::WorkoutSummaryView>>
    workoutDetail(qint64 days, std::optional<DodiZavudiKit::CompareRequest> compare, QString start,
                  DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<std::optional<DodiZavudiKit::SportCalendarView>>
    sportCalendar(qint64 days, std::optional<DodiZavudiKit::CompareRequest> compare, QString sport,
                  DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<std::optional<DodiZavudiKit::TrainingHomeView>>
    trainingHome(qint64 days, std::optional<DodiZavudiKit::CompareRequest> compare,
                 DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<bool> workoutExtras(QString key, DodiZavudiKit::TimeLimit limit) override;
    QCoro::Task<> holdCoreRestart() override;
    QCoro::Task<> releaseCoreRestart() override;

private:
    // The answer of a call sent early, or the call asked again of the core backend when that one
    // failed. A store gone by then no longer awaits the call, and with it this backend may be gone: a
    // core backend gone too is asked nothing, and the early failure stands.
    template <typename T>
    static QCoro::Task<T> earlyOrAgain(QCoro::Task<T> early, std::weak_ptr<DodiZavudiKit::DashboardBackend> core,
                                       std::function<QCoro::Task<T>(DodiZavudiKit::DashboardBackend&)> again);

    std::shared_ptr<DodiZavudiKit::DashboardBackend> m_core;
    DodiZavudiKit::MacUnitDefaults m_openingMac;
    std::optional<QCoro::Task<DodiZavudiKit::UnitsState>> m_openingUnits;
    std::optional<QCoro::Task<DodiZavudiKit::DashboardView>> m_openingView;
    std::optional<QCoro::Task<DodiZavudiKit::WelcomeStatus>> m_openingWelcome;
};

} // namespace DodiZavudiApp

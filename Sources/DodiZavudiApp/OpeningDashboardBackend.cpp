/*
 * Holds up to three core calls that were started ahead of the dashboard store and gives each one
 * out once, to the first matching request. sendOpeningCalls() fills the three slots, and units(),
 * dashboardWithWidgets() and welcomeStatus() empty them. A handed-out call runs through
 * earlyOrAgain(), which asks the core again if the early call failed. With an empty slot or other
 * arguments, and for the remaining methods, requests pass straight to the core. dropOpeningCalls()
 * has to run when the core run that was asked ends, or its answers would still be handed out.
 */
#include "DodiZavudiApp/OpeningDashboardBackend.h"

#include "DodiZavudiKit/Foundation/CallLimits.h"

namespace DodiZavudiApp {

using namespace DodiZavudiKit;

OpeningDashboardBackend::OpeningDashboardBackend(std::unique_ptr<DashboardBackend> core) : m_core(std::move(core)) {}

// A QCoro task starts running when its coroutine is called, so keeping the tasks is enough to have
// the calls under way. These calls carry their own time limits; the limit of the request that
// later takes an answer counts only if the core is asked again.
void OpeningDashboardBackend::sendOpeningCalls(MacUnitDefaults mac)
{
    // Kept because units() may hand out the early answer only for these same defaults.
    m_openingMac = mac;
    m_openingUnits = m_core->units(std::move(mac), CallLimits::quickCall);
    m_openingView = m_core->dashboardWithWidgets(openingDays, std::nullopt, false, true, CallLimits::longCall);
    m_openingWelcome = m_core->welcomeStatus(CallLimits::quickCall);
}

// With the slots empty, the next requests go to the core as usual.
void OpeningDashboardBackend::dropOpeningCalls()
{
    m_openingUnits.reset();
    m_openingView.reset();
    m_openingWelcome.reset();
}

// A static coroutine that takes its parameters by value, so it still works when the backend that
// began it is gone. The weak pointer keeps a waiting call from prolonging the core's life.
template <typename T>
QCoro::Task<T> OpeningDashboardBackend::earlyOrAgain(QCoro::Task<T> early, std::weak_ptr<DashboardBackend> core,
                                                     std::function<QCoro::Task<T>(DashboardBackend&)> again)
{
    // The answer sits in an optional so that T needs no default constructor, and so that an empty
    // one marks failure.
    std::optional<T> answer;
    std::exception_ptr failure;
    try {
        answer.emplace(co_await std::move(early));
    } catch (...) {
        // C++ allows no co_await inside a catch block, so the exception is only stored here and
        // the second call is made after the block.
        failure = std::current_exception();
    }
    if (answer)
        co_return std::move(*answer);
    // The locked pointer stays in the coroutine's frame and keeps the core alive until the second
    // call has answered. A failure of that second call reaches the caller.
    const std::shared_ptr<DashboardBackend> asked = core.lock();
    if (!asked)
        std::rethrow_exception(failure);
    QCoro::Task<T> askedAgain = again(*asked);
    co_return co_await std::move(askedAgain);
}

QCoro::Task<UnitsState> OpeningDashboardBackend::units(MacUnitDefaults mac, TimeLimit limit)
{
    // A request with other defaults goes to the core and leaves the early call in its slot, where
    // a later matching request can still take it.
    if (!m_openingUnits || mac != m_openingMac)
        return m_core->units(std::move(mac), limit);
    QCoro::Task<UnitsState> early = std::move(*m_openingUnits);
    // Moving the task out does not empty the optional. Without the reset the next request would be
    // given a task that has already been moved from.
    m_openingUnits.reset();
    return earlyOrAgain<UnitsState>(std::move(early), m_core,
                                    [mac, limit](DashboardBackend& core) { return core.units(mac, limit); });
}

QCoro::Task<DashboardView> OpeningDashboardBackend::dashboardWithWidgets(qint64 days,
                                                                         std::optional<CompareRequest> compare,
                                                                         bool editing, bool widgets, TimeLimit limit)
{
    // Only the exact opening request takes the early view: 14 days, no compare period, not
    // editing, with widgets. A request for 30 days, or for 14 days while editing, goes to the
    // core.
    if (!m_openingView || days != openingDays || compare || editing || !widgets)
        return m_core->dashboardWithWidgets(days, std::move(compare), editing, widgets, limit);
    QCoro::Task<DashboardView> early = std::move(*m_openingView);
    m_openingView.reset();
    // The fixed arguments repeat what the test above has established; only the caller's limit
    // differs from the early call.
    return earlyOrAgain<DashboardView>(std::move(early), m_core, [days, limit](DashboardBackend& core) {
        return core.dashboardWithWidgets(days, std::nullopt, false, true, limit);
    });
}

// This request has no widgets argument and does not look at the early view, not even for 14 days.
QCoro::Task<DashboardView> OpeningDashboardBackend::dashboard(qint64 days, std::optional<CompareRequest> compare,
                                                              bool editing, TimeLimit limit)
{
    return m_core->dashboard(days, std::move(compare), editing, limit);
}

QCoro::Task<DashboardLayout> OpeningDashboardBackend::setLayout(DashboardLayout layout, TimeLimit limit)
{
    return m_core->setLayout(std::move(layout), limit);
}

QCoro::Task<std::optional<DayBriefView>>
OpeningDashboardBackend::dayBrief(qint64 days, QString day, std::optional<ChartTopic> topic, TimeLimit limit)
{
    return m_core->dayBrief(days, std::move(day), topic, limit);
}

QCoro::Task<WelcomeStatus> OpeningDashboardBackend::welcomeStatus(TimeLimit limit)
{
    // There are no arguments to compare apart from the limit, so the first request takes the early
    // answer whatever its limit is, and later ones ask the core.
    if (!m_openingWelcome)
        return m_core->welcomeStatus(limit);
    QCoro::Task<WelcomeStatus> early = std::move(*m_openingWelcome);
    m_openingWelcome.reset();
    return earlyOrAgain<WelcomeStatus>(std::move(early), m_core,
                                       [limit](DashboardBackend& core) { return core.welcomeStatus(limit); });
}

QCoro::Task<> OpeningDashboardBackend::welcomeDone(TimeLimit limit) { return m_core->welcomeDone(limit); }

QCoro::Task<> OpeningDashboardBackend::startDemo(TimeLimit limit) { return m_core->startDemo(limit); }

QCoro::Task<> OpeningDashboardBackend::stopDemo(TimeLimit limit) { return m_core->stopDemo(limit); }

QCoro::Task<ActionResult> OpeningDashboardBackend::action(QString name, std::optional<JSONValue> payload,
                                                          FolderChoice folder, TimeLimit limit)
{
    return m_core->action(std::move(name), std::move(payload), std::move(folder), limit);
}

QCoro::Task<std::optional<ChartFocusView>> OpeningDashboardBackend::chartFocus(qint64 days,
                                                                               std::optional<CompareRequest> compare,
                                                                               ChartFocusRequest request,
                                                                               TimeLimit limit)
{
    return m_core->chartFocus(days, std::move(compare), std::move(request), limit);
}

QCoro::Task<std::optional<ChartFocusStats>>
OpeningDashboardBackend::chartFocusStats(qint64 days, std::optional<CompareRequest> compare, ChartFocusRequest request,
                                         qint64 start, qint64 end, TimeLimit limit)
{
    return m_core->chartFocusStats(days, std::move(compare), std::move(request), start, end, limit);
}

QCoro::Task<std::optional<WorkoutSummaryView>>
OpeningDashboardBackend::workoutDetail(qint64 days, std::optional<CompareRequest> compare, QString start,
                                       TimeLimit limit)
{
    return m_core->workoutDetail(days, std::move(compare), std::move(start), limit);
}

QCoro::Task<std::optional<SportCalendarView>>
OpeningDashboardBackend::sportCalendar(qint64 days, std::optional<CompareRequest> compare, QString sport,
                                       TimeLimit limit)
{
    return m_core->sportCalendar(days, std::move(compare), std::move(sport), limit);
}

QCoro::Task<std::optional<TrainingHomeView>>
OpeningDashboardBackend::trainingHome(qint64 days, std::optional<CompareRequest> compare, TimeLimit limit)
{
    return m_core->trainingHome(days, std::move(compare), limit);
}

QCoro::Task<bool> OpeningDashboardBackend::workoutExtras(QString key, TimeLimit limit)
{
    return m_core->workoutExtras(std::move(key), limit);
}

// No count of holds is kept here; each hold and each release reaches the core as a call of its
// own.
QCoro::Task<> OpeningDashboardBackend::holdCoreRestart() { return m_core->holdCoreRestart(); }

QCoro::Task<> OpeningDashboardBackend::releaseCoreRestart() { return m_core->releaseCoreRestart(); }

} // namespace DodiZavudiApp

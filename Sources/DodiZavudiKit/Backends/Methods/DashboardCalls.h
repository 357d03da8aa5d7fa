/*
 * Answers the dashboard requests by handing a method description from CoreMethods, the limit and
 * the arguments to the caller and returning the caller's task. The description brings the method
 * name, the params writer and the decoder, so no JSON is built or read here. The caller is the
 * only state. holdCoreRestart and releaseCoreRestart are not overridden, so the base's versions,
 * which do nothing, apply unless a subclass replaces them.
 */
#pragma once

#include "DodiZavudiKit/Backends/DashboardBackend.h"
#include "DodiZavudiKit/Backends/Methods/DashboardMethods.h"
#include "DodiZavudiKit/Backends/Methods/SettingsMethods.h"
#include "DodiZavudiKit/Backends/Methods/StartupMethods.h"
#include "DodiZavudiKit/Backends/WidgetLayoutSaving.h"

namespace DodiZavudiKit {

// The dashboard backend's requirements as described core calls, each sent by `Caller` with the
// arguments and time limit unchanged. A caller offers call(method, limit, params...) returning the
// method's result: the running core's client source in the application, a fake core in tests.
template <typename Caller> class DashboardCalls : public DashboardBackend, public WidgetLayoutSaving {
public:
    explicit DashboardCalls(Caller caller) : m_caller(std::move(caller)) {}

    QCoro::Task<DashboardView> dashboard(qint64 days, std::optional<CompareRequest> compare, bool editing,
                                         TimeLimit limit) override
    {
        // The plain request is the widgets request with the flag false. The base class forwards
        // the other way, from dashboardWithWidgets to dashboard, so without the override below the
        // two would call each other without end.
        return dashboardWithWidgets(days, std::move(compare), editing, false, limit);
    }
    QCoro::Task<DashboardView> dashboardWithWidgets(qint64 days, std::optional<CompareRequest> compare, bool editing,
                                                    bool widgets, TimeLimit limit) override
    {
        // This is not a coroutine, so its by-value parameters are gone soon after it returns the
        // task. The caller must have written the params or copied the arguments before its call
        // first suspends; the same holds for the methods below that pass arguments on.
        return m_caller.call(CoreMethods::dashboard, limit, days, compare, editing, widgets);
    }
    QCoro::Task<DashboardLayout> setLayout(DashboardLayout layout, TimeLimit limit) override
    {
        return m_caller.call(CoreMethods::setLayout, limit, layout);
    }
    QCoro::Task<std::optional<DayBriefView>> dayBrief(qint64 days, QString day, std::optional<ChartTopic> topic,
                                                      TimeLimit limit) override
    {
        // A null answer arrives as none, which is a valid result; a failed call throws from the
        // awaited task instead.
        return m_caller.call(CoreMethods::dayBrief, limit, days, day, topic);
    }
    QCoro::Task<WelcomeStatus> welcomeStatus(TimeLimit limit) override
    {
        // Asks for the whole settings summary and keeps only its two flags. A failure of that call
        // appears when the returned task is awaited.
        return welcomeStatusOf(m_caller.call(CoreMethods::settings, limit));
    }
    QCoro::Task<> welcomeDone(TimeLimit limit) override { return m_caller.call(CoreMethods::welcomeDone, limit); }
    // A finished task does not mean that ok was true: the decoder only requires a bool of that
    // name.
    QCoro::Task<> startDemo(TimeLimit limit) override { return m_caller.call(CoreMethods::startDemo, limit); }
    QCoro::Task<> stopDemo(TimeLimit limit) override { return m_caller.call(CoreMethods::stopDemo, limit); }
    QCoro::Task<UnitsState> units(MacUnitDefaults mac, TimeLimit limit) override
    {
        return m_caller.call(CoreMethods::units, limit, mac);
    }
    QCoro::Task<ActionResult> action(QString name, std::optional<JSONValue> payload, FolderChoice folder,
                                     TimeLimit limit) override
    {
        return m_caller.call(CoreMethods::action, limit, name, payload, folder);
    }
    QCoro::Task<std::optional<ChartFocusView>> chartFocus(qint64 days, std::optional<CompareRequest> compare,
                                                          ChartFocusRequest request, TimeLimit limit) override
    {
        return m_caller.call(CoreMethods::chartFocus, limit, days, compare, request);
    }
    QCoro::Task<std::optional<ChartFocusStats>> chartFocusStats(qint64 days, std::optional<CompareRequest> compare,
                                                                ChartFocusRequest request, qint64 start, qint64 end,
                                                                TimeLimit limit) override
    {
        // start and end share a type and go by position to the params writer, so swapping them
        // would still compile.
        return m_caller.call(CoreMethods::chartFocusStats, limit, days, compare, request, start, end);
    }
    QCoro::Task<std::optional<WorkoutSummaryView>> workoutDetail(qint64 days, std::optional<CompareRequest> compare,
                                                                 QString start, TimeLimit limit) override
    {
        return m_caller.call(CoreMethods::workoutDetail, limit, days, compare, start);
    }
    QCoro::Task<std::optional<SportCalendarView>> sportCalendar(qint64 days, std::optional<CompareRequest> compare,
                                                                QString sport, TimeLimit limit) override
    {
        return m_caller.call(CoreMethods::sportCalendar, limit, days, compare, sport);
    }
    QCoro::Task<std::optional<TrainingHomeView>> trainingHome(qint64 days, std::optional<CompareRequest> compare,
                                                              TimeLimit limit) override
    {
        return m_caller.call(CoreMethods::trainingHome, limit, days, compare);
    }
    QCoro::Task<bool> workoutExtras(QString key, TimeLimit limit) override
    {
        // Replaces the base's version, which answers false without asking; here the value is the
        // answer's changed member.
        return m_caller.call(CoreMethods::workoutExtras, limit, key);
    }

    // The widget board's save; always 30 s.
    QCoro::Task<WidgetLayout> setWidgetLayout(WidgetLayout layout, QString origin) override
    {
        // No limit is asked because the method's fixedLimit wins anyway: its limit() gives 30 s
        // for std::nullopt and would for 5 s too.
        return m_caller.call(CoreMethods::setWidgetLayout, std::nullopt, layout, origin);
    }

protected:
    Caller m_caller;
};

} // namespace DodiZavudiKit

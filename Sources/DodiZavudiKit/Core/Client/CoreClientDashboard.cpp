/*
 * Sends the dashboard, day brief, workout detail, demo and widget layout calls through `call`. The
 * time limit stands before the method's own arguments there, although it comes last in the
 * signatures that take one.
 */
#include "DodiZavudiKit/Core/Client/CoreClient.h"

namespace DodiZavudiKit {

QCoro::Task<DashboardView> CoreClient::dashboard(qint64 days, std::optional<CompareRequest> compare, bool editing,
                                                 TimeLimit limit) const
{
    // The shorter overload is the longer one with `widgets` false, so both send the same method
    // with the same number of arguments.
    return dashboard(days, std::move(compare), editing, false, limit);
}

QCoro::Task<DashboardView> CoreClient::dashboard(qint64 days, std::optional<CompareRequest> compare, bool editing,
                                                 bool widgets, TimeLimit limit) const
{
    return call(CoreMethods::dashboard, limit, days, compare, editing, widgets);
}

QCoro::Task<std::optional<DayBriefView>> CoreClient::dayBrief(qint64 days, QString day, std::optional<ChartTopic> topic,
                                                              TimeLimit limit) const
{
    return call(CoreMethods::dayBrief, limit, days, day, topic);
}

QCoro::Task<std::optional<WorkoutSummaryView>>
CoreClient::workoutDetail(qint64 days, std::optional<CompareRequest> compare, QString start, TimeLimit limit) const
{
    return call(CoreMethods::workoutDetail, limit, days, compare, start);
}

QCoro::Task<void> CoreClient::startDemo(TimeLimit limit) const { return call(CoreMethods::startDemo, limit); }

QCoro::Task<void> CoreClient::stopDemo(TimeLimit limit) const { return call(CoreMethods::stopDemo, limit); }

QCoro::Task<WidgetLayout> CoreClient::setWidgetLayout(WidgetLayout layout, QString origin) const
{
    // The caller cannot choose a limit here; the empty one goes to the method description, which
    // settles what is sent.
    return call(CoreMethods::setWidgetLayout, std::nullopt, layout, origin);
}

} // namespace DodiZavudiKit

#include "DodiZavudiKit/Core/Client/CoreClientCall.h"

#include "DodiZavudiKit/Backends/DashboardDecoding.h"
#include "DodiZavudiKit/Backends/DashboardParams.h"
#include "DodiZavudiKit/Backends/RPCError.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace DodiZavudiKit {

namespace {

std::optional<JSONValue> nullableJSON(const JSONValue& value)
{
    return value.isNull() ? std::nullopt : std::optional<JSONValue>(value);
}

} // namespace

QCoro::Task<DashboardView> CoreClient::dashboard(qint64 days, std::optional<CompareRequest> compare, bool editing,
                                                 Timeout timeout) const
{
    return dashboard(days, std::move(compare), editing, false, timeout);
}

QCoro::Task<DashboardView> CoreClient::dashboard(qint64 days, std::optional<CompareRequest> compare, bool editing,
                                                 bool widgets, Timeout timeout) const
{
    return decodedOffGuiThread<DashboardView>(
        request<JSONValue>(u"dashboard.view"_s, DashboardParams::view(days, compare, editing, widgets), timeout),
        &decodeValue<DashboardView>);
}

QCoro::Task<std::optional<DayBriefView>> CoreClient::dayBrief(qint64 days, QString day,
                                                              std::optional<ChartTopic> topic, Timeout timeout) const
{
    return decodedOffGuiThread<std::optional<DayBriefView>>(
        request<JSONValue>(u"dashboard.dayBrief"_s, DashboardParams::dayBrief(days, day, topic), timeout),
        &decodeNullable<DayBriefView>);
}

QCoro::Task<std::optional<WorkoutSummaryView>> CoreClient::workoutDetail(qint64 days,
                                                                         std::optional<CompareRequest> compare,
                                                                         QString start, Timeout timeout) const
{
    return decodedOffGuiThread<std::optional<WorkoutSummaryView>>(
        request<JSONValue>(u"chart.workoutDetail"_s, DashboardParams::period(days, compare, std::pair(u"start"_s, start)),
                           timeout),
        &decodeNullable<WorkoutSummaryView>);
}

QCoro::Task<std::optional<JSONValue>> CoreClient::trainingHome(qint64 days, std::optional<CompareRequest> compare,
                                                               Timeout timeout) const
{
    return request<std::optional<JSONValue>>(u"training.home"_s, DashboardParams::period(days, compare), timeout, &nullableJSON);
}

QCoro::Task<void> CoreClient::startDemo(Timeout timeout) const
{
    // Either value of "ok" counts as done; the answer must only have one.
    return completion(request<bool>(u"demo.start"_s, JSONValue::Object(), timeout, memberOfAnswer<bool>(u"ok"_s)));
}

QCoro::Task<void> CoreClient::stopDemo(Timeout timeout) const
{
    return completion(request<bool>(u"demo.stop"_s, JSONValue::Object(), timeout, memberOfAnswer<bool>(u"ok"_s)));
}

QCoro::Task<WidgetLayout> CoreClient::setWidgetLayout(WidgetLayout layout, QString origin) const
{
    return request<WidgetLayout>(u"widgets.layout.set"_s,
                                 JSONValue(JSONValue::Object{{u"layout"_s, layout.encode()}, {u"origin"_s, origin}}),
                                 std::chrono::milliseconds(30s));
}

} // namespace DodiZavudiKit

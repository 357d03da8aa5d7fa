#include "DodiZavudiKit/Core/Client/CoreClient.h"

#include "DodiZavudiKit/Backends/DashboardDecoding.h"
#include "DodiZavudiKit/Backends/DashboardParams.h"
#include "DodiZavudiKit/Backends/RPCError.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace DodiZavudiKit {

namespace {

// Large answers: the model is built on a worker thread. Holds the connection while the call waits.
template <typename T>
QCoro::Task<T> decodedOffGuiThread(std::shared_ptr<RPCConnection> connection, QString method, JSONValue params,
                                   CoreClient::Timeout timeout, std::function<T(const JSONValue&)> decode)
{
    co_return co_await connection->callDecodedOnWorker<T>(std::move(method), std::move(params), timeout, std::move(decode));
}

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
    return decodedOffGuiThread<DashboardView>(m_connection, u"dashboard.view"_s,
                                              DashboardParams::view(days, compare, editing, widgets), timeout,
                                              &decodeValue<DashboardView>);
}

QCoro::Task<std::optional<DayBriefView>> CoreClient::dayBrief(qint64 days, QString day,
                                                              std::optional<ChartTopic> topic, Timeout timeout) const
{
    return decodedOffGuiThread<std::optional<DayBriefView>>(
        m_connection, u"dashboard.dayBrief"_s, DashboardParams::dayBrief(days, day, topic), timeout,
        &decodeNullable<DayBriefView>);
}

QCoro::Task<std::optional<JSONValue>> CoreClient::chartFocus(qint64 days, std::optional<CompareRequest> compare,
                                                             ChartFocusRequest request, Timeout timeout) const
{
    return this->request<std::optional<JSONValue>>(u"chart.focus"_s, DashboardParams::focus(days, compare, request, std::nullopt),
                                                    timeout, &nullableJSON);
}

QCoro::Task<std::optional<JSONValue>> CoreClient::chartFocusStats(qint64 days, std::optional<CompareRequest> compare,
                                                                  ChartFocusRequest request, qint64 start, qint64 end,
                                                                  Timeout timeout) const
{
    return this->request<std::optional<JSONValue>>(
        u"chart.focusStats"_s, DashboardParams::focus(days, compare, request, std::pair(start, end)), timeout, &nullableJSON);
}

QCoro::Task<std::optional<WorkoutSummaryView>> CoreClient::workoutDetail(qint64 days,
                                                                         std::optional<CompareRequest> compare,
                                                                         QString start, Timeout timeout) const
{
    return decodedOffGuiThread<std::optional<WorkoutSummaryView>>(
        m_connection, u"chart.workoutDetail"_s, DashboardParams::period(days, compare, std::pair(u"start"_s, start)),
        timeout, &decodeNullable<WorkoutSummaryView>);
}

QCoro::Task<std::optional<JSONValue>> CoreClient::sportCalendar(qint64 days, std::optional<CompareRequest> compare,
                                                                QString sport, Timeout timeout) const
{
    return request<std::optional<JSONValue>>(
        u"chart.sportCalendar"_s, DashboardParams::period(days, compare, std::pair(u"sport"_s, sport)), timeout, &nullableJSON);
}

QCoro::Task<std::optional<JSONValue>> CoreClient::trainingHome(qint64 days, std::optional<CompareRequest> compare,
                                                               Timeout timeout) const
{
    return request<std::optional<JSONValue>>(u"training.home"_s, DashboardParams::period(days, compare), timeout, &nullableJSON);
}

QCoro::Task<bool> CoreClient::workoutExtras(QString key, Timeout timeout) const
{
    return request<bool>(u"workout.extras"_s, JSONValue(JSONValue::Object{{u"key"_s, key}}), timeout,
                         memberOfAnswer<bool>(u"changed"_s));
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

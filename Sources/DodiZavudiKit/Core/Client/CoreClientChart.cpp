#include "DodiZavudiKit/Core/Client/CoreClientCall.h"

#include "DodiZavudiKit/Backends/DashboardParams.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

QCoro::Task<std::optional<ChartFocusView>> CoreClient::chartFocus(qint64 days, std::optional<CompareRequest> compare,
                                                                  ChartFocusRequest request, Timeout timeout) const
{
    return decodedOffGuiThread<std::optional<ChartFocusView>>(
        this->request<JSONValue>(u"chart.focus"_s, DashboardParams::focus(days, compare, request, std::nullopt),
                                 timeout),
        &decodeNullable<ChartFocusView>);
}

QCoro::Task<std::optional<ChartFocusStats>> CoreClient::chartFocusStats(qint64 days,
                                                                        std::optional<CompareRequest> compare,
                                                                        ChartFocusRequest request, qint64 start,
                                                                        qint64 end, Timeout timeout) const
{
    return decodedOffGuiThread<std::optional<ChartFocusStats>>(
        this->request<JSONValue>(u"chart.focusStats"_s,
                                 DashboardParams::focus(days, compare, request, std::pair(start, end)), timeout),
        &decodeNullable<ChartFocusStats>);
}

QCoro::Task<std::optional<SportCalendarView>> CoreClient::sportCalendar(qint64 days,
                                                                        std::optional<CompareRequest> compare,
                                                                        QString sport, Timeout timeout) const
{
    return decodedOffGuiThread<std::optional<SportCalendarView>>(
        request<JSONValue>(u"chart.sportCalendar"_s,
                           DashboardParams::period(days, compare, std::pair(u"sport"_s, sport)), timeout),
        &decodeNullable<SportCalendarView>);
}

QCoro::Task<bool> CoreClient::workoutExtras(QString key, Timeout timeout) const
{
    return request<bool>(u"workout.extras"_s, JSONValue(JSONValue::Object{{u"key"_s, key}}), timeout,
                         memberOfAnswer<bool>(u"changed"_s));
}

} // namespace DodiZavudiKit

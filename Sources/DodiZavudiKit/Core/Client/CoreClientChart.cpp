/*
 * Sends the chart focus, statistics, sport calendar and workout extras calls, each by pairing a
 * method description with its arguments. These functions are not coroutines: `call` writes the
 * params before it returns the task, so the task does not depend on the parameters here.
 */
#include "DodiZavudiKit/Core/Client/CoreClient.h"

namespace DodiZavudiKit {

QCoro::Task<std::optional<ChartFocusView>> CoreClient::chartFocus(qint64 days, std::optional<CompareRequest> compare,
                                                                  ChartFocusRequest request, TimeLimit limit) const
{
    return call(CoreMethods::chartFocus, limit, days, compare, request);
}

QCoro::Task<std::optional<ChartFocusStats>> CoreClient::chartFocusStats(qint64 days,
                                                                        std::optional<CompareRequest> compare,
                                                                        ChartFocusRequest request, qint64 start,
                                                                        qint64 end, TimeLimit limit) const
{
    // `days`, `start` and `end` are all qint64, so the compiler does not notice when two of them
    // are swapped; the order must match the params writer.
    return call(CoreMethods::chartFocusStats, limit, days, compare, request, start, end);
}

QCoro::Task<std::optional<SportCalendarView>>
CoreClient::sportCalendar(qint64 days, std::optional<CompareRequest> compare, QString sport, TimeLimit limit) const
{
    return call(CoreMethods::sportCalendar, limit, days, compare, sport);
}

QCoro::Task<bool> CoreClient::workoutExtras(QString key, TimeLimit limit) const
{
    return call(CoreMethods::workoutExtras, limit, key);
}

} // namespace DodiZavudiKit

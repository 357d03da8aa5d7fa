/*
 * Builds the JSON parameters of the dashboard, chart and training calls. The view, training,
 * workout and sport writers start from one shared period object and add their own keys, while the
 * focus writers merge that period into the encoded request. The functions keep no state; the
 * method descriptions in DashboardMethods.h point to them as their params writers.
 */
#include "DodiZavudiKit/Backends/DashboardParams.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

JSONValue::Object period(qint64 days, const std::optional<CompareRequest>& compare)
{
    // A missing comparison is written as an explicit null and not left out: 30 days without one
    // give days 30 and compare null.
    return {{u"days"_s, days}, {u"compare"_s, compare ? compare->encode() : JSONValue()}};
}

JSONValue::Object focusPeriod(qint64 days, const std::optional<CompareRequest>& compare,
                              const ChartFocusRequest& request)
{
    JSONValue::Object params = request.encode();
    // Puts days and compare on the same level as the request's own keys, not into a nested object.
    params.insert(period(days, compare));
    return params;
}

} // namespace

JSONValue DashboardParams::view(qint64 days, const std::optional<CompareRequest>& compare, bool editing, bool widgets)
{
    JSONValue::Object params = period(days, compare);
    // A false flag leaves no key: editing without widgets gives days, compare and editing only.
    if (editing)
        params.insert(u"editing"_s, true);
    if (widgets)
        params.insert(u"widgets"_s, true);
    return JSONValue(std::move(params));
}

JSONValue DashboardParams::dayBrief(qint64 days, const QString& day, std::optional<ChartTopic> topic)
{
    // This call takes no comparison, so it does not use period(). Without a topic the key stays
    // and holds null.
    return JSONValue(JSONValue::Object{
        {u"days"_s, days}, {u"day"_s, day}, {u"topic"_s, topic ? JSONValue(rawValue(*topic)) : JSONValue()}});
}

JSONValue DashboardParams::focus(qint64 days, const std::optional<CompareRequest>& compare,
                                 const ChartFocusRequest& request)
{
    return JSONValue(focusPeriod(days, compare, request));
}

JSONValue DashboardParams::focusStats(qint64 days, const std::optional<CompareRequest>& compare,
                                      const ChartFocusRequest& request, qint64 start, qint64 end)
{
    JSONValue::Object params = focusPeriod(days, compare, request);
    params.insert(u"start"_s, start);
    params.insert(u"end"_s, end);
    return JSONValue(std::move(params));
}

JSONValue DashboardParams::workoutDetail(qint64 days, const std::optional<CompareRequest>& compare,
                                         const QString& start)
{
    JSONValue::Object params = period(days, compare);
    // Here start is a text, while focusStats writes a number under the same key.
    params.insert(u"start"_s, start);
    return JSONValue(std::move(params));
}

JSONValue DashboardParams::sportCalendar(qint64 days, const std::optional<CompareRequest>& compare,
                                         const QString& sport)
{
    JSONValue::Object params = period(days, compare);
    params.insert(u"sport"_s, sport);
    return JSONValue(std::move(params));
}

JSONValue DashboardParams::trainingHome(qint64 days, const std::optional<CompareRequest>& compare)
{
    return JSONValue(period(days, compare));
}

JSONValue DashboardParams::workoutExtras(const QString& key) { return JSONValue(JSONValue::Object{{u"key"_s, key}}); }

JSONValue DashboardParams::widgetLayout(const WidgetLayout& layout, const QString& origin)
{
    return JSONValue(JSONValue::Object{{u"layout"_s, layout.encode()}, {u"origin"_s, origin}});
}

} // namespace DodiZavudiKit

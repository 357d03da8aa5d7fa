#include "DodiZavudiKit/Backends/DashboardParams.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

JSONValue compareParam(const std::optional<CompareRequest>& compare)
{
    return compare ? compare->encode() : JSONValue();
}

} // namespace

JSONValue DashboardParams::view(qint64 days, const std::optional<CompareRequest>& compare, bool editing, bool widgets)
{
    JSONValue::Object params{{u"days"_s, days}, {u"compare"_s, compareParam(compare)}};
    if (editing)
        params.insert(u"editing"_s, true);
    if (widgets)
        params.insert(u"widgets"_s, true);
    return JSONValue(std::move(params));
}

JSONValue DashboardParams::focus(qint64 days, const std::optional<CompareRequest>& compare, const ChartFocusRequest& request,
                      std::optional<std::pair<qint64, qint64>> window)
{
    JSONValue::Object params = request.encode();
    params.insert(u"days"_s, days);
    params.insert(u"compare"_s, compareParam(compare));
    if (window) {
        params.insert(u"start"_s, window->first);
        params.insert(u"end"_s, window->second);
    }
    return JSONValue(std::move(params));
}

JSONValue DashboardParams::period(qint64 days, const std::optional<CompareRequest>& compare,
                                  std::optional<std::pair<QString, QString>> member)
{
    JSONValue::Object params{{u"days"_s, days}, {u"compare"_s, compareParam(compare)}};
    if (member)
        params.insert(member->first, member->second);
    return JSONValue(std::move(params));
}

JSONValue DashboardParams::dayBrief(qint64 days, const QString& day, std::optional<ChartTopic> topic)
{
    return JSONValue(JSONValue::Object{
        {u"days"_s, days}, {u"day"_s, day}, {u"topic"_s, topic ? JSONValue(rawValue(*topic)) : JSONValue()}});
}

} // namespace DodiZavudiKit

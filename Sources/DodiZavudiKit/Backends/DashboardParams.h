#pragma once

#include "DodiZavudiKit/Foundation/JSONValue.h"
#include "DodiZavudiKit/Models/Chart/ChartFocusRequest.h"
#include "DodiZavudiKit/Models/Chart/ChartTopic.h"
#include "DodiZavudiKit/Models/Dashboard/CompareRequest.h"
#include "DodiZavudiKit/Models/Dashboard/WidgetView.h"

#include <optional>

namespace DodiZavudiKit {

// The parameters of the dashboard, chart and training calls, exactly as the core reads them.
struct DashboardParams {
    // "days" and "compare" always, compare null when absent; each flag only when true.
    static JSONValue view(qint64 days, const std::optional<CompareRequest>& compare, bool editing, bool widgets);
    static JSONValue dayBrief(qint64 days, const QString& day, std::optional<ChartTopic> topic);
    // The request's own keys first, then the period, then the window of the statistics.
    static JSONValue focus(qint64 days, const std::optional<CompareRequest>& compare, const ChartFocusRequest& request);
    static JSONValue focusStats(qint64 days, const std::optional<CompareRequest>& compare,
                                const ChartFocusRequest& request, qint64 start, qint64 end);
    // "days", "compare" and, for the workout and sport requests, their one text.
    static JSONValue workoutDetail(qint64 days, const std::optional<CompareRequest>& compare, const QString& start);
    static JSONValue sportCalendar(qint64 days, const std::optional<CompareRequest>& compare, const QString& sport);
    static JSONValue trainingHome(qint64 days, const std::optional<CompareRequest>& compare);
    static JSONValue workoutExtras(const QString& key);
    static JSONValue widgetLayout(const WidgetLayout& layout, const QString& origin);
};

} // namespace DodiZavudiKit

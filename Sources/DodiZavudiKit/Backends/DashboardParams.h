#pragma once

#include "DodiZavudiKit/Models/Chart/ChartFocusRequest.h"
#include "DodiZavudiKit/Models/Chart/ChartTopic.h"
#include "DodiZavudiKit/Models/Dashboard/CompareRequest.h"
#include "DodiZavudiKit/Foundation/JSONValue.h"

#include <optional>
#include <utility>

namespace DodiZavudiKit {

// The parameters of the dashboard, chart and training calls, exactly as the core reads them.
struct DashboardParams {
    // "days" and "compare" always, compare null when absent; each flag only when true.
    static JSONValue view(qint64 days, const std::optional<CompareRequest>& compare, bool editing, bool widgets);
    static JSONValue dayBrief(qint64 days, const QString& day, std::optional<ChartTopic> topic);
    // The request's own keys first, then the period, then the window when there is one.
    static JSONValue focus(qint64 days, const std::optional<CompareRequest>& compare, const ChartFocusRequest& request,
                           std::optional<std::pair<qint64, qint64>> window = std::nullopt);
    // "days", "compare" and, for the workout and sport requests, their one text.
    static JSONValue period(qint64 days, const std::optional<CompareRequest>& compare,
                            std::optional<std::pair<QString, QString>> member = std::nullopt);
};

} // namespace DodiZavudiKit

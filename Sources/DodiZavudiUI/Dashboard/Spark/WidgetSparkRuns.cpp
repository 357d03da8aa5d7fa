/*
 * Flattens optional values into a list without the gaps, where each point keeps its source index
 * so that a chart can still place it.
 */
#include "DodiZavudiUI/Dashboard/Spark/WidgetSparkRuns.h"

#include <algorithm>

namespace DodiZavudiUI {

QList<WidgetSparkRunPoint> WidgetSparkRunPoint::runs(const QList<std::optional<double>>& points, bool bridge)
{
    QList<WidgetSparkRunPoint> result;
    int run = 0;
    bool runHasPoints = false;
    for (int i = 0; i < points.size(); ++i) {
        if (!points[i]) {
            // Gaps before the first value don't count, so numbering starts at 0.
            if (!bridge && runHasPoints) {
                ++run;
                runHasPoints = false;
            }
            continue;
        }
        result.append({i, run, std::clamp(*points[i], 0.0, 1.0)});
        runHasPoints = true;
    }
    return result;
}

} // namespace DodiZavudiUI

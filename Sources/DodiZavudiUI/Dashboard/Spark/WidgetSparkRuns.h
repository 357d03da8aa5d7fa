#pragma once

#include <QList>

#include <optional>

namespace DodiZavudiUI {

// A spark's points as the chart draws them: each value clamped to 0...1 and numbered by the run it
// belongs to, so separate runs are never joined across a gap.
struct WidgetSparkRunPoint {
    int index = 0;
    int run = 0;
    double value = 0;

    bool operator==(const WidgetSparkRunPoint&) const = default;

    // Without bridge a gap after a point closes the run (several gaps close it once); with bridge every
    // point is in run 0.
    static QList<WidgetSparkRunPoint> runs(const QList<std::optional<double>>& points, bool bridge);
};

} // namespace DodiZavudiUI

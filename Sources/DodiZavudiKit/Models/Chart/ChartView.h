#pragma once

#include "DodiZavudiKit/Models/Chart/ChartTopic.h"
#include "DodiZavudiKit/Models/Dashboard/DashboardKPI.h"

namespace DodiZavudiKit {

// One point of a chart tab; the dashboard reads its day.
struct ChartPoint {
    // One row of a chart tooltip.
    struct Row {
        QString name;
        QString color;
        QString text;

        static Row decode(const JSONValue& value);
        bool operator==(const Row&) const = default;
    };

    QString day;

    static ChartPoint decode(const JSONValue& value);
    bool operator==(const ChartPoint&) const = default;
};

struct ChartTab {
    QString id;
    QList<ChartPoint> points;
    std::optional<DashboardKPI::Help> help;

    static ChartTab decode(const JSONValue& value);
    bool operator==(const ChartTab&) const = default;
};

// The chart of a chart section. The parts that only the chart views read are kept as sent until
// their models exist.
struct ChartView {
    QString icon;
    QString tone;
    QString defaultTab;
    QList<ChartTab> tabs;
    std::optional<ChartTopic> topic;
    std::optional<JSONValue> weekdayStrip;
    std::optional<JSONValue> heatmap;
    std::optional<JSONValue> recent;

    // The tab with that id, else the default tab, else the first; none without tabs.
    std::optional<ChartTab> tab(const std::optional<QString>& selected) const;

    static ChartView decode(const JSONValue& value);
    bool operator==(const ChartView&) const = default;
};

} // namespace DodiZavudiKit

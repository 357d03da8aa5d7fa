#pragma once

#include <QString>

namespace DodiZavudiKit {

// Results of the plot-space rules of chart tabs and series.

// One drawn value: its position in the series' values and the value.
struct ChartValuePoint {
    qint64 index = 0;
    double value = 0;
    bool operator==(const ChartValuePoint&) const = default;
};

struct ChartBandPoint {
    qint64 index = 0;
    double low = 0;
    double high = 0;
    bool operator==(const ChartBandPoint&) const = default;
};

// One bar from start to end at an x position, in its bar group.
struct ChartBarSegment {
    QString key;
    qint64 index = 0;
    double start = 0;
    double end = 0;
    QString group;
    bool stacked = false;
    bool operator==(const ChartBarSegment&) const = default;
};

// Where the bars of one group sit in an x position: the centre's offset from the position's centre in
// x-domain units, and the width in points.
struct ChartBarSlot {
    double offset = 0;
    double width = 0;
    bool operator==(const ChartBarSlot&) const = default;
};

} // namespace DodiZavudiKit

#pragma once

#include "DodiZavudiKit/Models/Chart/ChartView.h"

#include <QPointF>

#include <optional>

namespace DodiZavudiUI {

// Turns pointer positions over a series chart into point indices. Positions are in the chart's own
// coordinates, where the plot starts 8 points in and 6 points down.
struct ChartHoverLayer {
    static constexpr QPointF plotOrigin{8, 6};

    // What the layer keeps of the pointer between events.
    struct State {
        std::optional<qint64> hoverIndex;
        double pointerY = 0;
        bool operator==(const State&) const = default;
    };

    const DodiZavudiKit::ChartTab& tab;
    std::optional<DodiZavudiKit::FocusRange> window;
    double plotWidth = 0;
    double plotHeight = 0;

    // The point under a location of the plot, bounds included; none off the plot or before it is measured.
    std::optional<qint64> index(QPointF location) const;
    // The pointer moved to a location, or left (none). True when it was over a point, usable or not:
    // the pointer then takes over from the keyboard cursor.
    bool hover(State& state, std::optional<QPointF> location) const;
    // The day a click selects.
    std::optional<QString> clickedDay(QPointF location) const;
    // The point's x in the chart's coordinates.
    double anchorX(qint64 index) const;
};

} // namespace DodiZavudiUI

#pragma once

#include <QPointF>
#include <QSizeF>

namespace DodiZavudiKit {

// The hover tooltip of a series chart: right of and below the pointer, flipped per axis on overflow.
struct ChartTooltipPlacement {
    static constexpr double offset = 10;

    static QPointF origin(double anchorX, double pointerY, QSizeF size, QSizeF bounds);
};

} // namespace DodiZavudiKit

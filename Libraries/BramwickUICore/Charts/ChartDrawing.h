#pragma once

#include "BramwickUICore/Colour/DynamicColor.h"

#include <QList>
#include <QPainterPath>
#include <QRectF>

#include <optional>

namespace BramwickUICore {

// A line as the charts stroke it; dashes are in points.
struct ChartStroke {
    DynamicColor color;
    qreal width = 1;
    Qt::PenCapStyle cap = Qt::RoundCap;
    Qt::PenJoinStyle join = Qt::RoundJoin;
    QList<qreal> dash;
};

// A two-stop vertical fade of one colour from `from` to `to`.
struct ChartGradient {
    DynamicColor color;
    QPointF from;
    QPointF to;
    qreal startOpacity = 1;
    qreal endOpacity = 0;
};

struct ChartShape {
    QPainterPath path;
    std::optional<DynamicColor> fill;
    std::optional<ChartGradient> gradient;
    std::optional<ChartStroke> stroke;
    std::optional<QRectF> clip;
};

// What one chart draws, back to front, in points; views replay it and tests read it.
struct ChartDrawing {
    QList<ChartShape> shapes;
};

} // namespace BramwickUICore

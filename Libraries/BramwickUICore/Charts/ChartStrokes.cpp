/*
 * Helpers for line shapes: roundStroke describes a round-ended line, and stroked attaches a stroke
 * to a path, leaving fill and gradient unset.
 */
#include "BramwickUICore/Charts/SmallChartGeometry.h"

namespace BramwickUICore {

ChartStroke roundStroke(const DynamicColor& color, qreal width, QList<qreal> dash)
{
    return {color, width, Qt::RoundCap, Qt::RoundJoin, std::move(dash)};
}

ChartShape stroked(const QPainterPath& path, const ChartStroke& stroke)
{
    ChartShape shape;
    shape.path = path;
    shape.stroke = stroke;
    return shape;
}

} // namespace BramwickUICore

/*
 * Builds the curve, value shares and faded area for line charts; areaUnder needs the path
 * smoothCurve made together with the same points.
 */
#include "BramwickUICore/Charts/ChartCurves.h"

#include <cmath>

namespace BramwickUICore::ChartCurves {

QPainterPath smoothCurve(const QList<QPointF>& points)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points.first());
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF p = points[i - 1];
        const QPointF q = points[i];
        const qreal mx = (p.x() + q.x()) * 0.5;
        // Both controls sit at the middle x, so from (0, 0) to (10, 4) they are (5, 0) and (5, 4).
        path.cubicTo(QPointF(mx, p.y()), QPointF(mx, q.y()), q);
    }
    return path;
}

qreal verticalFraction(qreal value, qreal top)
{
    // Written as a negation so that a NaN top is caught too.
    if (!(top > 0) || !std::isfinite(value))
        return 0;
    const qreal r = value / top;
    return r >= 0 ? std::min(r, 1.0) : 0;
}

ChartShape areaUnder(const QPainterPath& curve, const QList<QPointF>& points, qreal base, const DynamicColor& color)
{
    QPainterPath area = curve;
    // The list must not be empty, since its ends are read unchecked.
    area.lineTo(points.last().x(), base);
    area.lineTo(points.first().x(), base);
    area.closeSubpath();
    const QRectF box = area.boundingRect();
    ChartShape shape;
    shape.path = area;
    shape.gradient = ChartGradient{box.topLeft(), box.bottomLeft(), color.opacity(0.38), color.opacity(0)};
    return shape;
}

qreal finiteOrZero(qreal value) { return std::isfinite(value) ? value : 0; }

} // namespace BramwickUICore::ChartCurves

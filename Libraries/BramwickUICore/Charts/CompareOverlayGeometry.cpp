/*
 * Draws two series over each other, the current one as a curve with a faded area, then the earlier
 * one as a dashed line on top. Both share the slot width and the scale, so equal values at the
 * same index coincide.
 */
#include "BramwickUICore/Charts/ChartCurves.h"
#include "BramwickUICore/Charts/SmallChartGeometry.h"

#include <algorithm>

namespace BramwickUICore {

ChartDrawing compareOverlayDrawing(const CompareOverlaySpec& spec, const QSizeF& size, const DynamicColor& dim)
{
    using ChartCurves::finiteOrZero;
    const qreal w = size.width();
    const qreal h = size.height();
    // Starting at 1 rules out a division by zero when all values are 0 or missing.
    qreal top = 1;
    for (const qreal v : spec.now + spec.before)
        top = std::max(top, finiteOrZero(v));
    const qsizetype slots = std::max({spec.now.size(), spec.before.size(), qsizetype(1)});
    const qreal step = w / qreal(slots);
    const auto pointsOf = [&](const QList<qreal>& values) {
        QList<QPointF> points;
        points.reserve(values.size());
        // At height 100 a value of 0 lies at 98 and the top value at 2, so the line stays off both
        // edges.
        for (qsizetype i = 0; i < values.size(); ++i)
            points.append({step * (qreal(i) + 0.5), (h - 2) - (h - 4) * (finiteOrZero(values[i]) / top)});
        return points;
    };

    ChartDrawing drawing;
    const QList<QPointF> now = pointsOf(spec.now);
    if (!now.isEmpty()) {
        const QPainterPath curve = ChartCurves::smoothCurve(now);
        if (now.size() >= 2)
            drawing.shapes.append(ChartCurves::areaUnder(curve, now, h, spec.color));
        drawing.shapes.append(stroked(curve, roundStroke(spec.color, 1.75)));
    }
    const QList<QPointF> before = pointsOf(spec.before);
    if (!before.isEmpty())
        drawing.shapes.append(stroked(ChartCurves::smoothCurve(before), roundStroke(dim.opacity(0.8), 1.25, {3, 3})));
    return drawing;
}

} // namespace BramwickUICore

/*
 * Draws a small smoothed line with a tinted area beneath it and an optional dashed reference line.
 * The top of the scale is settled first, and curve and reference then go through the same mapping,
 * so their heights can be compared.
 */
#include "BramwickUICore/Charts/ChartCurves.h"
#include "BramwickUICore/Charts/SmallChartGeometry.h"

#include <algorithm>
#include <cmath>

namespace BramwickUICore {

namespace {

qreal miniLineTop(const MiniLineSpec& spec)
{
    if (spec.ceiling)
        return *spec.ceiling;
    // Without a set ceiling the scale reaches at least 1, and the reference may raise it further
    // so that it stays in view.
    qreal top = 1;
    if (!spec.values.isEmpty())
        top = std::max(top, *std::max_element(spec.values.begin(), spec.values.end()));
    if (spec.reference)
        top = std::max(top, *spec.reference);
    return top;
}

} // namespace

ChartDrawing miniLineDrawing(const MiniLineSpec& spec, const QSizeF& size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal top = miniLineTop(spec);
    const qsizetype n = spec.values.size();
    const qreal step = n >= 2 ? w / qreal(n - 1) : 0;
    // A fraction of 0 lands two points above the bottom edge, a fraction of 1 two points below the
    // top.
    const auto yOf = [&](qreal v) { return (h - 2) - (h - 4) * ChartCurves::verticalFraction(v, top); };

    QList<QPointF> points;
    points.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        points.append({step * qreal(i), yOf(spec.values[i])});

    ChartDrawing drawing;
    if (!points.isEmpty()) {
        const QPainterPath curve = ChartCurves::smoothCurve(points);
        if (points.size() >= 2)
            drawing.shapes.append(ChartCurves::areaUnder(curve, points, h, spec.color));
        drawing.shapes.append(stroked(curve, roundStroke(spec.color, spec.lineWidth)));
    }
    if (spec.reference && std::isfinite(*spec.reference)) {
        QPainterPath line;
        const qreal y = yOf(*spec.reference);
        line.moveTo(0, y);
        line.lineTo(w, y);
        drawing.shapes.append(stroked(line, {spec.referenceColor, 1.2, Qt::FlatCap, Qt::MiterJoin, {5, 4}}));
    }
    return drawing;
}

} // namespace BramwickUICore

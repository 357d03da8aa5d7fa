/*
 * Draws a smoothed line around a dashed zero line, in one colour above it and another below. The
 * curve and its area are built once and drawn twice, each time clipped to one side of zero, so the
 * colour changes exactly where the curve crosses.
 */
#include "BramwickUICore/Charts/ChartCurves.h"
#include "BramwickUICore/Charts/SmallChartGeometry.h"

#include <algorithm>

namespace BramwickUICore {

ChartDrawing signedLineDrawing(const SignedLineSpec& spec, const QSizeF& size, const DynamicColor& zeroLine)
{
    using ChartCurves::finiteOrZero;
    const qreal w = size.width();
    const qreal h = size.height();
    qreal top = 0;
    qreal bottom = 0;
    for (const qreal raw : spec.values) {
        top = std::max(top, finiteOrZero(raw));
        bottom = std::min(bottom, finiteOrZero(raw));
    }
    // At least 1, so that input of only zeros does not divide by zero.
    const qreal span = std::max(top - bottom, 1.0);
    const qreal usable = h - 4;
    // Values 3 and -1 in a height of 44 span 4, which puts zero at 40 * 3 / 4 + 2 = 32.
    const qreal y0 = usable * top / span + 2;

    ChartDrawing drawing;
    QPainterPath zero;
    zero.moveTo(0, y0);
    zero.lineTo(w, y0);
    drawing.shapes.append(stroked(zero, {zeroLine, 1, Qt::FlatCap, Qt::MiterJoin, {3, 3}}));

    const qsizetype n = spec.values.size();
    if (n < 2)
        return drawing;
    const qreal step = w / qreal(n - 1);
    QList<QPointF> points;
    points.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        points.append({step * qreal(i), usable * (top - finiteOrZero(spec.values[i])) / span + 2});
    const QPainterPath curve = ChartCurves::smoothCurve(points);
    QPainterPath area = curve;
    // Closed along the zero line, not the bottom edge, so the area lies between curve and zero on
    // both sides.
    area.lineTo(points.last().x(), y0);
    area.lineTo(points.first().x(), y0);
    area.closeSubpath();

    const auto pass = [&](const DynamicColor& color, const QRectF& clip) {
        ChartShape fill;
        fill.path = area;
        fill.fill = color.opacity(0.22);
        fill.clip = clip;
        ChartShape line = stroked(curve, roundStroke(color, spec.lineWidth));
        line.clip = clip;
        drawing.shapes.append({fill, line});
    };
    pass(spec.positive, QRectF(0, 0, w, y0));
    pass(spec.negative, QRectF(0, y0, w, h - y0));
    return drawing;
}

} // namespace BramwickUICore

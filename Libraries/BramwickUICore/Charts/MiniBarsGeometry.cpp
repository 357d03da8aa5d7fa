/*
 * Draws one bar per value across the full width, scaled against a ceiling and standing on the
 * bottom edge.
 */
#include "BramwickUICore/Charts/SmallChartGeometry.h"

#include <algorithm>
#include <cmath>

namespace BramwickUICore {

namespace {

qreal barHeight(qreal value, qreal ceiling, qreal h)
{
    // Without a positive ceiling, or for a NaN or infinite value, the bar becomes a one-point stub
    // rather than vanishing.
    if (!(ceiling > 0) || !std::isfinite(value))
        return 1;
    const qreal r = value / ceiling;
    if (!(r >= 0))
        return 1;
    // Values at or above the ceiling fill the height, and tiny ones still get one point.
    return std::max(r < 1 ? h * r : h, 1.0);
}

} // namespace

ChartDrawing miniBarsDrawing(const MiniBarsSpec& spec, const QSizeF& size)
{
    ChartDrawing drawing;
    const qsizetype n = spec.values.size();
    if (n == 0)
        return drawing;
    const qreal slot = size.width() / qreal(n);
    const qreal barWidth = std::max(slot - 1, 1.0);
    for (qsizetype i = 0; i < n; ++i) {
        const qreal height = barHeight(spec.values[i], spec.ceiling, size.height());
        ChartShape bar;
        bar.path.addRoundedRect(QRectF(slot * qreal(i) + 0.5, size.height() - height, barWidth, height), 1, 1);
        bar.fill = spec.color;
        drawing.shapes.append(bar);
    }
    return drawing;
}

} // namespace BramwickUICore

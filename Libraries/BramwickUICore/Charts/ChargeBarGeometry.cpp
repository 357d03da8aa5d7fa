/*
 * Builds a charge bar's drawing as data: a track capsule, a fill capsule, an optional dashed
 * marker, then an optional symbol and the text. The fill and the percent text take their value
 * from the same limited fraction, so they agree on out-of-range input.
 */
#include "BramwickUICore/Charts/ChargeBarGeometry.h"

#include "BramwickUICore/Charts/SmallChartGeometry.h"
#include "BramwickUICore/Geometry/ChartMath.h"

#include <algorithm>
#include <cmath>

namespace BramwickUICore {

namespace {

ChartShape capsule(const QRectF& rect, const DynamicColor& color)
{
    ChartShape shape;
    // Half the shorter side makes the ends full semicircles.
    const qreal r = std::min(rect.width(), rect.height()) / 2;
    shape.path.addRoundedRect(rect, r, r);
    shape.fill = color;
    return shape;
}

} // namespace

qreal chargeFraction(qreal fraction) { return ChartMath::fraction(fraction, 0, 1); }

QString chargePercentText(qreal fraction)
{
    const int percent =
        ChartMath::clampedInt(chargeFraction(fraction) * 100, 0, 100, ChartMath::Rounding::toNearestOrAwayFromZero);
    return QStringLiteral("%1 %").arg(percent);
}

ChartDrawing chargeBarDrawing(const ChargeBarShapes& bar, const QSizeF& size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    ChartDrawing drawing;
    // The fill is at least as wide as the bar is high, so a small charge shows as a circle: 5 % of
    // 200 is 10, drawn 28 wide in a bar 28 high.
    drawing.shapes.append(capsule(QRectF(0, 0, w, h), bar.track));
    drawing.shapes.append(
        capsule(QRectF(0, 0, std::max(h, w * chargeFraction(bar.fraction)), h), bar.color.opacity(0.85)));
    // A marker at either end, outside the bar or NaN is left out.
    if (bar.marker && *bar.marker > 0 && *bar.marker < 1) {
        QPainterPath line;
        line.moveTo(*bar.marker * w, 4);
        line.lineTo(*bar.marker * w, h - 4);
        drawing.shapes.append(stroked(line, {bar.ink.opacity(0.7), 1.5, Qt::FlatCap, Qt::MiterJoin, {3, 3}}));
    }
    constexpr qreal padding = 12;
    constexpr qreal symbolSize = 13;
    qreal left = padding;
    if (bar.symbol) {
        drawing.symbols.append({*bar.symbol, bar.ink, QRectF(left, (h - symbolSize) / 2, symbolSize, symbolSize)});
        left += symbolSize + 6;
    }
    CSSFont css{13, QFont::DemiBold, 1.5};
    css.tabular = true;
    const qreal lineHeight = css.size * css.lineHeight;
    // The text starts after the symbol, if there is one, and its width stops at 0 when the bar is
    // too narrow.
    drawing.texts.append(
        {bar.text, css, bar.ink, QRectF(left, (h - lineHeight) / 2, std::max(w - padding - left, 0.0), lineHeight)});
    return drawing;
}

} // namespace BramwickUICore

/*
 * Lays out a column chart with one equal slot per value. Columns, labels, hover and tip position
 * all go through slotWidth, so a pointer position and the column it highlights agree.
 */
#include "BramwickUICore/Charts/ColumnChartGeometry.h"

#include "BramwickUICore/Charts/ChartCurves.h"
#include "BramwickUICore/Colour/BW.h"
#include "BramwickUICore/Geometry/ChartMath.h"

#include <algorithm>
#include <climits>

namespace BramwickUICore {

namespace {

constexpr qreal labelBand = 18;
const CSSFont labelStyle{10, QFont::Normal, 1.2};

// Counting at least one slot avoids a division by zero for an empty chart.
qreal slotWidth(qsizetype count, qreal width) { return width / qreal(std::max<qsizetype>(count, 1)); }

} // namespace

qreal columnChartTop(const QList<qreal>& values)
{
    qreal largest = 0;
    for (const qreal v : values)
        if (!std::isnan(v))
            largest = std::max(largest, v);
    return ChartMath::niceTop(largest, 1);
}

QList<qsizetype> columnChartLabels(qsizetype count)
{
    if (count <= 0)
        return {};
    QList<qsizetype> picked;
    // With one entry the candidates are 0, 0, 0 and with two 0, 1, 1, hence the duplicate check.
    for (const qsizetype i : {qsizetype(0), count / 2, count - 1})
        if (!picked.contains(i))
            picked.append(i);
    return picked;
}

std::optional<int> columnChartHover(qsizetype count, qreal width, qreal x)
{
    if (count <= 0)
        return std::nullopt;
    const int last = int(std::min<qsizetype>(count - 1, INT_MAX));
    return ChartMath::clampedInt(x / slotWidth(count, width), 0, last, ChartMath::Rounding::down);
}

qreal columnChartTipX(qsizetype count, qreal width, int index)
{
    // The lower bound is applied last and wins in a narrow chart: at width 100 the upper bound is
    // -70 and the tip sits at 8.
    return std::max(std::min(slotWidth(count, width) * (index + 0.5) + 14, width - 170), 8.0);
}

ChartDrawing columnChartDrawing(const ColumnChartSpec& spec, const QSizeF& size, std::optional<int> hover)
{
    const qreal s = slotWidth(spec.values.size(), size.width());
    const qreal bottom = size.height() - labelBand;
    const qreal usable = bottom - 4;
    const qreal top = columnChartTop(spec.values);
    ChartDrawing drawing;
    for (qsizetype i = 0; i < spec.values.size(); ++i) {
        const qreal m = usable * ChartCurves::verticalFraction(spec.values[i], top);
        ChartShape column;
        column.path.addRoundedRect(QRectF(s * (qreal(i) + 0.18), bottom - m, s * 0.64, std::max(m, 1.0)), 3, 3);
        column.fill = hover == i ? spec.color : spec.color.opacity(0.75);
        drawing.shapes.append(column);
    }
    const qreal lineHeight = labelStyle.size * labelStyle.lineHeight;
    for (const qsizetype i : columnChartLabels(spec.labels.size())) {
        // Slots are counted from the values, so labels need the same count and order to sit under
        // their columns.
        const qreal centre = s * (qreal(i) + 0.5);
        const qreal width = std::max(s, 80.0);
        drawing.texts.append({spec.labels[i], labelStyle, BW::axis(),
                              QRectF(centre - width / 2, size.height() - 2 - lineHeight, width, lineHeight),
                              Qt::AlignHCenter});
    }
    return drawing;
}

} // namespace BramwickUICore

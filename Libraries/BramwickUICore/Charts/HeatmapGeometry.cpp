/*
 * Turns a table of optional values into rounded, tinted cells with labels on the left and at the
 * bottom, and tells which cell lies under a point. Drawing, hit test, cell frame and tip position
 * all start from heatmapGrid, so they agree as long as they get the same spec and size. Colour
 * strength is relative to the largest value in the spec, so changing that one value can re-tint
 * the other cells as well.
 */
#include "BramwickUICore/Charts/HeatmapGeometry.h"

#include "BramwickUICore/Colour/BW.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace BramwickUICore {

namespace {

constexpr qreal labelColumn = 30;
constexpr qreal labelStrip = 16;
const CSSFont labelStyle{10, QFont::Normal, 1.2};

qreal largestValue(const HeatmapSpec& spec)
{
    qreal largest = 0;
    for (const auto& row : spec.values)
        for (const auto& v : row)
            if (v && !std::isnan(*v))
                largest = std::max(largest, *v);
    // The tiny floor keeps the division in heatmapOpacity defined when the values are all absent,
    // zero or negative.
    return std::max(largest, 1e-9);
}

} // namespace

HeatmapGrid heatmapGrid(const HeatmapSpec& spec, const QSizeF& size)
{
    // Starting at one keeps the cell width finite for a spec without values. The longest row sets
    // the column count for all rows.
    qsizetype longest = 1;
    for (const auto& row : spec.values)
        longest = std::max(longest, row.size());
    const int rows = int(std::clamp<qsizetype>(spec.values.size(), 1, INT_MAX));
    const int columns = int(std::min<qsizetype>(longest, INT_MAX));
    return {rows, columns, (size.width() - labelColumn) / columns, (size.height() - labelStrip) / rows};
}

qreal heatmapOpacity(qreal value, qreal largest)
{
    const qreal r = value / largest;
    // The negated comparison also catches a NaN ratio, which a plain r < 0 would let through.
    if (!std::isfinite(value) || !(r >= 0))
        return 0.08;
    // Half the largest value gives 0.5 * 0.92 + 0.08 = 0.54.
    return std::min(r, 1.0) * 0.92 + 0.08;
}

QList<qsizetype> heatmapColumnLabels(qsizetype count)
{
    // Integer division: 11 labels give step 1, 12 give step 2 and the indices 0 to 10, 20 give
    // step 3 and seven labels.
    const qsizetype step = count >= 6 ? count / 6 : 1;
    QList<qsizetype> picked;
    for (qsizetype k = 0; k < count; k += step)
        picked.append(k);
    return picked;
}

std::optional<HeatmapCell> heatmapCellAt(const HeatmapSpec& spec, const QSizeF& size, const QPointF& at)
{
    const HeatmapGrid grid = heatmapGrid(spec, size);
    // A cell width of zero makes this infinite or NaN, which the test below turns into no cell.
    const qreal c = (at.x() - labelColumn) / grid.cellWidth;
    const qreal r = at.y() / grid.cellHeight;
    // Compared in floating point first, so only in-range values become integers.
    if (!std::isfinite(c) || !std::isfinite(r) || c < 0 || r < 0 || c >= grid.columns || r >= grid.rows)
        return std::nullopt;
    return HeatmapCell{int(std::floor(r)), int(std::floor(c))};
}

QRectF heatmapCellRect(const HeatmapSpec& spec, const QSizeF& size, const HeatmapCell& cell)
{
    const HeatmapGrid grid = heatmapGrid(spec, size);
    return {labelColumn + grid.cellWidth * cell.column, grid.cellHeight * cell.row, grid.cellWidth, grid.cellHeight};
}

QPointF heatmapTipPlace(const HeatmapSpec& spec, const QSizeF& size, const HeatmapCell& cell)
{
    const HeatmapGrid grid = heatmapGrid(spec, size);
    // The lower bound is applied last, so in a view narrower than 178 points x stays at 8.
    const qreal x = std::max(std::min(size.width() - 170, labelColumn + grid.cellWidth * cell.column + 14), 8.0);
    return {x, std::max(grid.cellHeight * cell.row - 60, 0.0)};
}

ChartDrawing heatmapDrawing(const HeatmapSpec& spec, const QSizeF& size)
{
    const HeatmapGrid grid = heatmapGrid(spec, size);
    const qreal largest = largestValue(spec);
    const qreal w = grid.cellWidth;
    const qreal h = grid.cellHeight;
    const qreal lineHeight = labelStyle.size * labelStyle.lineHeight;
    ChartDrawing drawing;
    for (qsizetype r = 0; r < spec.values.size(); ++r) {
        const auto& row = spec.values[r];
        for (qsizetype c = 0; c < row.size(); ++c) {
            ChartShape cell;
            cell.path.addRoundedRect(QRectF(labelColumn + w * qreal(c) + 1, h * qreal(r) + 1, w - 2, h - 2), 3, 3);
            cell.fill = row[c] ? spec.color.opacity(heatmapOpacity(*row[c], largest)) : spec.empty;
            drawing.shapes.append(cell);
        }
        if (r < spec.rowLabels.size())
            drawing.texts.append({spec.rowLabels[r], labelStyle, BW::axis(),
                                  QRectF(0, h * (qreal(r) + 0.5) - lineHeight / 2, 24, lineHeight), Qt::AlignRight});
    }
    const QList<qsizetype> picked = heatmapColumnLabels(spec.columnLabels.size());
    // A label may be as wide as the distance between two picked columns, so neighbouring frames
    // touch but do not overlap.
    const qreal labelWidth = picked.size() > 1 ? w * qreal(picked[1] - picked[0]) : size.width() - labelColumn;
    for (const qsizetype k : picked) {
        const qreal centre = labelColumn + w * (qreal(k) + 0.5);
        drawing.texts.append({spec.columnLabels[k], labelStyle, BW::axis(),
                              QRectF(centre - labelWidth / 2, size.height() - lineHeight, labelWidth, lineHeight),
                              Qt::AlignHCenter});
    }
    return drawing;
}

} // namespace BramwickUICore

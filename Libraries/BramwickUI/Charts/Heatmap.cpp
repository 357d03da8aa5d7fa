/*
 * Draws a grid of value-tinted cells and works out which cell is under the pointer, what its tip
 * says and how the chart reads aloud. HoverCanvas passes mouse moves to itemAt, stores the cell
 * and calls hoverChanged, which shows or hides the tip. The spoken points use the same tip text,
 * addressed by a flat index.
 */
#include "BramwickUI/Charts/Heatmap.h"

#include "BramwickUICore/Charts/ChartColours.h"
#include "BramwickUICore/Charts/ChartSummary.h"

#include <cmath>

namespace BramwickUI {

using namespace BramwickUICore;

Heatmap::Heatmap(QStringList rowLabels, QStringList columnLabels, QList<QList<std::optional<qreal>>> values,
                 const DynamicColor& color, const QString& accessibility, std::function<QString(qreal)> format,
                 QWidget* parent)
    : HoverCanvas(parent), m_spec{std::move(rowLabels), std::move(columnLabels), std::move(values), color, {}},
      m_accessibility(accessibility), m_format(std::move(format))
{
    setAccessibleName(accessibility);
    setMouseTracking(true);
}

HeatmapSpec Heatmap::spec() const
{
    // The empty colour is set on a copy for each drawing; hit testing and cell rectangles use
    // m_spec directly.
    HeatmapSpec spec = m_spec;
    spec.empty = faintGround(0.03);
    return spec;
}

ChartDrawing Heatmap::drawing(const QSizeF& size) const { return heatmapDrawing(spec(), size); }

std::optional<HeatmapCell> Heatmap::itemAt(const QPointF& position) const
{
    return heatmapCellAt(m_spec, QSizeF(size()), position);
}

int Heatmap::columns() const { return heatmapGrid(m_spec, QSizeF(size())).columns; }

int Heatmap::accessiblePointCount() const { return int(m_spec.values.size()) * columns(); }

// Numbers cells row by row, and cellOf reverses it: with 7 columns, row 2, column 3 is 17, and 17
// gives 17 / 7 = 2 and 17 % 7 = 3.
int Heatmap::pointIndex(const HeatmapCell& cell) const { return cell.row * columns() + cell.column; }

// Needs a non-zero column count, which holds for an index below accessiblePointCount().
HeatmapCell Heatmap::cellOf(int index) const { return {index / columns(), index % columns()}; }

QRect Heatmap::accessiblePointRect(int index) const
{
    return heatmapCellRect(m_spec, QSizeF(size()), cellOf(index)).toRect();
}

ChartTipContent Heatmap::tipAt(const HeatmapCell& cell) const
{
    // value() gives a default for an index out of range, so a row shorter than the grid reads as a
    // dash.
    const auto value = m_spec.values.value(cell.row).value(cell.column);
    return {m_spec.rowLabels.value(cell.row) + u' ' + m_spec.columnLabels.value(cell.column),
            {{m_spec.color, m_accessibility, value ? m_format(*value) : QStringLiteral("—")}}, {}};
}

QString Heatmap::accessibleSummary() const
{
    QList<qreal> values;
    for (const auto& row : m_spec.values)
        for (const auto& value : row)
            if (value && !std::isnan(*value))
                values.append(*value);
    ChartSummary summary;
    if (!m_spec.columnLabels.isEmpty()) {
        summary.first = m_spec.columnLabels.first();
        summary.last = m_spec.columnLabels.last();
    }
    summary.figures.append(ChartSummary::range(values, m_format));
    return summary.text();
}

void Heatmap::hoverChanged()
{
    const std::optional<HeatmapCell>& cell = hover();
    // A row may hold fewer values than the grid has columns; over such a gap the tip is hidden.
    if (!cell || cell->row >= m_spec.values.size() || cell->column >= m_spec.values[cell->row].size()) {
        showChartTip(m_tip, this, std::nullopt);
        return;
    }
    showChartTip(m_tip, this, tipAt(*cell), heatmapTipPlace(m_spec, QSizeF(size()), *cell));
}

} // namespace BramwickUI

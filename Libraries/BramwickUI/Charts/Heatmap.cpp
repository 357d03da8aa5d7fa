#include "BramwickUI/Charts/Heatmap.h"

#include "BramwickUI/Charts/ChartTip.h"
#include "BramwickUICore/Charts/ChartColours.h"

#include <QMouseEvent>

namespace BramwickUI {

using namespace BramwickUICore;

Heatmap::Heatmap(QStringList rowLabels, QStringList columnLabels, QList<QList<std::optional<qreal>>> values,
                 const DynamicColor& color, const QString& accessibility, std::function<QString(qreal)> format,
                 QWidget* parent)
    : HoverCanvas(parent)
    , m_spec{std::move(rowLabels), std::move(columnLabels), std::move(values), color, {}}
    , m_accessibility(accessibility)
    , m_format(std::move(format))
{
    setAccessibleName(accessibility);
    setMouseTracking(true);
}

HeatmapSpec Heatmap::spec() const
{
    HeatmapSpec spec = m_spec;
    spec.empty = faintGround(0.03);
    return spec;
}

ChartDrawing Heatmap::drawing(const QSizeF& size) const
{
    return heatmapDrawing(spec(), size);
}

std::optional<HeatmapCell> Heatmap::itemAt(const QPointF& position) const
{
    return heatmapCellAt(m_spec, QSizeF(size()), position);
}

void Heatmap::hoverChanged()
{
    const std::optional<HeatmapCell>& cell = hover();
    if (!cell || cell->row >= m_spec.values.size() || cell->column >= m_spec.values[cell->row].size()) {
        showChartTip(m_tip, this, std::nullopt, {}, {});
        return;
    }
    const auto value = m_spec.values[cell->row][cell->column];
    const QString title = m_spec.rowLabels.value(cell->row) + u' ' + m_spec.columnLabels.value(cell->column);
    showChartTip(m_tip, this, title, {{m_spec.color, m_accessibility, value ? m_format(*value) : QStringLiteral("—")}},
                 heatmapTipPlace(m_spec, QSizeF(size()), *cell));
}

} // namespace BramwickUI

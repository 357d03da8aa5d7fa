#include "BramwickUI/Charts/ColumnChart.h"

#include "BramwickUI/Charts/ChartTip.h"

#include <QMouseEvent>

namespace BramwickUI {

using namespace BramwickUICore;

ColumnChart::ColumnChart(QStringList labels, QList<qreal> values, const DynamicColor& color, const QString& accessibility,
                         std::function<QString(qreal)> format, QWidget* parent)
    : HoverCanvas(parent)
    , m_spec{std::move(labels), std::move(values), color}
    , m_accessibility(accessibility)
    , m_format(std::move(format))
{
    setAccessibleName(accessibility);
    setMouseTracking(true);
}

ChartDrawing ColumnChart::drawing(const QSizeF& size) const
{
    return columnChartDrawing(m_spec, size, hover());
}

std::optional<int> ColumnChart::itemAt(const QPointF& position) const
{
    return columnChartHover(m_spec.values.size(), width(), position.x());
}

void ColumnChart::hoverChanged()
{
    const std::optional<int>& index = hover();
    if (!index || *index >= m_spec.labels.size()) {
        showChartTip(m_tip, this, std::nullopt, {}, {});
        return;
    }
    showChartTip(m_tip, this, m_spec.labels[*index], {{m_spec.color, m_accessibility, m_format(m_spec.values[*index])}},
                 QPointF(columnChartTipX(m_spec.values.size(), width(), *index), 0));
}

} // namespace BramwickUI

/*
 * Draws one series of columns and ties hover, tips and accessibility together by column index. The
 * visible tip and the text read out both come from tipAt(), so they agree. Slots are laid out by
 * the number of values, but only columns that also have a label count as points, so a column
 * without one gets no tip.
 */
#include "BramwickUI/Charts/ColumnChart.h"

#include "BramwickUICore/Charts/ChartSummary.h"

namespace BramwickUI {

using namespace BramwickUICore;

ColumnChart::ColumnChart(QStringList labels, QList<qreal> values, const DynamicColor& color,
                         const QString& accessibility, std::function<QString(qreal)> format, QWidget* parent)
    : HoverCanvas(parent), m_spec{std::move(labels), std::move(values), color}, m_accessibility(accessibility),
      m_format(std::move(format))
{
    setAccessibleName(accessibility);
    // Without tracking, Qt reports mouse moves only while a button is held, and hovering needs
    // them without one.
    setMouseTracking(true);
}

ChartDrawing ColumnChart::drawing(const QSizeF& size) const { return columnChartDrawing(m_spec, size, hover()); }

std::optional<int> ColumnChart::itemAt(const QPointF& position) const
{
    return columnChartHover(m_spec.values.size(), width(), position.x());
}

int ColumnChart::accessiblePointCount() const { return int(std::min(m_spec.values.size(), m_spec.labels.size())); }

ChartTipContent ColumnChart::tipAt(int index) const
{
    // value() gives an empty label or 0 for an index out of range, where operator[] would not
    // allow one.
    return {m_spec.labels.value(index), {{m_spec.color, m_accessibility, m_format(m_spec.values.value(index))}}, {}};
}

QRect ColumnChart::accessiblePointRect(int index) const
{
    // A width of 300 with six values gives slots of 50, so index 2 starts at 100. The lower bound
    // of 1 avoids dividing by zero for an empty series.
    const qreal slot = qreal(width()) / std::max<qsizetype>(m_spec.values.size(), 1);
    return QRectF(slot * index, 0, slot, height()).toRect();
}

QString ColumnChart::accessibleSummary() const
{
    const int count = accessiblePointCount();
    if (count == 0)
        return {};
    // Cut to the labelled columns, so the last value and the range belong to the same period as
    // the labels.
    const QList<qreal> shown = m_spec.values.first(count);
    return ChartSummary{{},
                        m_spec.labels.first(),
                        m_spec.labels[count - 1],
                        m_format(shown.last()),
                        {ChartSummary::range(shown, m_format)}}
        .text();
}

void ColumnChart::hoverChanged()
{
    const std::optional<int>& index = hover();
    if (!index || *index >= accessiblePointCount()) {
        showChartTip(m_tip, this, std::nullopt);
        return;
    }
    showChartTip(m_tip, this, tipAt(*index), QPointF(columnChartTipX(m_spec.values.size(), width(), *index), 0));
}

} // namespace BramwickUI

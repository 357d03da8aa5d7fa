#include "BramwickUI/Charts/MultiLineChart.h"

#include "BramwickUI/Charts/ChartReplay.h"
#include "BramwickUI/Charts/ChartTip.h"
#include "BramwickUICore/Charts/ChartColours.h"

#include <QMouseEvent>

namespace BramwickUI {

using namespace BramwickUICore;

MultiLineChart::MultiLineChart(MultiLineSpec spec, const QString& accessibility, std::function<QString(int)> longLabel,
                               QWidget* parent)
    : HoverCanvas(parent), m_spec(std::move(spec)), m_longLabel(std::move(longLabel))
{
    setAccessibleName(accessibility);
    setMouseTracking(true);
}

MultiLineFrame MultiLineChart::frame() const
{
    return multiLineFrame(m_spec, QSizeF(size()), kitTextMeasure());
}

ChartDrawing MultiLineChart::drawing(const QSizeF& size) const
{
    return multiLineDrawing(m_spec, multiLineFrame(m_spec, size, kitTextMeasure()), hover(), kitTextMeasure(),
                            faintGround(0.18));
}

std::optional<int> MultiLineChart::itemAt(const QPointF& position) const
{
    return multiLineHover(frame(), position.x());
}

void MultiLineChart::hoverChanged()
{
    const std::optional<int>& index = hover();
    if (!index || *index >= m_spec.labels.size()) {
        showChartTip(m_tip, this, std::nullopt, {}, {});
        return;
    }
    const int i = *index;
    const auto valueText = [i](const ChartSeries& s, const std::function<QString(qreal)>& format) {
        return i < s.values.size() && s.values[i] ? format(*s.values[i]) : QStringLiteral("—");
    };
    QList<TipRow> rows;
    for (const ChartSeries& s : m_spec.series)
        if (!s.dashed)
            rows.append({s.color, s.id, valueText(s, m_spec.format)});
    if (m_spec.secondary)
        rows.append({m_spec.secondary->color, m_spec.secondary->id,
                     valueText(*m_spec.secondary, m_spec.secondaryFormat ? m_spec.secondaryFormat : m_spec.format)});
    QList<TipFooterLine> footer;
    for (const ChartMarker& marker : m_spec.markers)
        if (marker.index == i)
            footer.append({marker.color, QStringLiteral("↑ ") + marker.label});
    showChartTip(m_tip, this, m_longLabel ? m_longLabel(i) : m_spec.labels[i], rows, multiLineTipPlace(frame(), i), footer);
}

} // namespace BramwickUI

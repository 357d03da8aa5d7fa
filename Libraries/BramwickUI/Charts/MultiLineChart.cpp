/*
 * Draws several series over shared labels and gives each label one tip, which serves both the
 * pointer and the spoken points. HoverCanvas feeds mouse positions to itemAt and calls
 * hoverChanged when the label index changes. The frame holds the layout and is computed afresh
 * from the spec and a size, so no cached geometry can go stale. tipSeries decides which series the
 * tip and the summary name.
 */
#include "BramwickUI/Charts/MultiLineChart.h"

#include "BramwickUI/Charts/ChartReplay.h"
#include "BramwickUICore/Charts/ChartColours.h"
#include "BramwickUICore/Charts/ChartSummary.h"

#include <algorithm>

namespace BramwickUI {

using namespace BramwickUICore;

MultiLineChart::MultiLineChart(MultiLineSpec spec, const QString& accessibility, std::function<QString(int)> longLabel,
                               QWidget* parent)
    : HoverCanvas(parent), m_spec(std::move(spec)), m_longLabel(std::move(longLabel))
{
    setAccessibleName(accessibility);
    setMouseTracking(true);
}

MultiLineFrame MultiLineChart::frame() const { return multiLineFrame(m_spec, QSizeF(size()), kitTextMeasure()); }

ChartDrawing MultiLineChart::drawing(const QSizeF& size) const
{
    // The frame is built from the size passed in, not the widget's own, so the drawing fits
    // whatever size is asked for.
    return multiLineDrawing(m_spec, multiLineFrame(m_spec, size, kitTextMeasure()), hover(), kitTextMeasure(),
                            faintGround(0.18));
}

std::optional<int> MultiLineChart::itemAt(const QPointF& position) const
{
    // Only the horizontal position counts, so the pointer need not be near a line.
    return multiLineHover(frame(), position.x());
}

// The pointers refer into m_spec, so the list must not outlive a change to it; the callers here
// use it within one call.
QList<std::pair<const ChartSeries*, std::function<QString(qreal)>>> MultiLineChart::tipSeries() const
{
    QList<std::pair<const ChartSeries*, std::function<QString(qreal)>>> shown;
    for (const ChartSeries& s : m_spec.series)
        if (!s.dashed)
            shown.append({&s, m_spec.format});
    if (m_spec.secondary)
        shown.append({&*m_spec.secondary, m_spec.secondaryFormat ? m_spec.secondaryFormat : m_spec.format});
    return shown;
}

QString MultiLineChart::longLabel(int index) const
{
    return m_longLabel ? m_longLabel(index) : m_spec.labels.value(index);
}

ChartTipContent MultiLineChart::tipAt(int index) const
{
    ChartTipContent tip{longLabel(index), {}, {}};
    for (const auto& [s, format] : tipSeries()) {
        // A series may be shorter than the labels or have gaps; both show as a dash, and the row
        // stays.
        const bool known = index < s->values.size() && s->values[index];
        tip.rows.append({s->color, s->id, known ? format(*s->values[index]) : QStringLiteral("—")});
    }
    for (const ChartMarker& marker : m_spec.markers)
        if (marker.index == index)
            tip.footer.append({marker.color, QStringLiteral("↑ ") + marker.label});
    return tip;
}

QRect MultiLineChart::accessiblePointRect(int index) const
{
    const MultiLineFrame f = frame();
    const qreal plot = f.size.width() - f.padL - f.padR;
    // Each point gets a strip one label step wide, centred on it: a plot of 600 with 7 labels
    // gives 100, reaching 50 to either side. A single label takes the whole plot width, which also
    // avoids dividing by zero.
    const qreal step = f.labelCount > 1 ? plot / qreal(f.labelCount - 1) : plot;
    return QRectF(f.x(index) - step / 2, 0, step, height()).toRect();
}

QString MultiLineChart::accessibleSummary() const
{
    if (m_spec.labels.isEmpty())
        return {};
    ChartSummary summary{{}, longLabel(0), longLabel(int(m_spec.labels.size()) - 1), {}, {}};
    QStringList lastValues;
    QList<qreal> left;
    for (const auto& [s, format] : tipSeries()) {
        summary.series.append(s->id);
        // Searching from the end skips trailing gaps: for 4, 7, none the last value is 7. A series
        // with no values adds no entry.
        const auto last =
            std::find_if(s->values.crbegin(), s->values.crend(), [](const auto& v) { return v.has_value(); });
        if (last != s->values.crend())
            lastValues.append(s->id + u' ' + format(**last));
    }
    // The secondary series is left out because it has its own axis and may have its own format.
    for (const ChartSeries& s : m_spec.series)
        if (!s.dashed)
            for (const auto& v : s.values)
                if (v)
                    left.append(*v);
    summary.lastValues = lastValues.join(QStringLiteral(", "));
    summary.figures.append(ChartSummary::range(left, m_spec.format));
    return summary.text();
}

void MultiLineChart::hoverChanged()
{
    const std::optional<int>& index = hover();
    if (!index || *index >= m_spec.labels.size()) {
        showChartTip(m_tip, this, std::nullopt);
        return;
    }
    showChartTip(m_tip, this, tipAt(*index), multiLineTipPlace(frame(), *index));
}

} // namespace BramwickUI

/*
 * Draws a sport chart as a column: the plot with its tick labels, an optional row of span marks,
 * and a legend. Painting and pointer lookup both take their horizontal positions from the view's
 * scale, either points spread over the plot or equal bands, so a change to one must be matched in
 * the other. Pointer moves become a category index, and that index drives the cursor, the enlarged
 * dots and the tooltip. Values and bar segments are fractions of the plot height measured from the
 * bottom, so they are flipped before drawing, as Qt's y axis grows downwards.
 */
#include "DodiZavudiUI/Dashboard/Sport/SportChart.h"

#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiKit/Layout/SportChartGeometry.h"
#include "DodiZavudiUI/Components/ChartLegend.h"
#include "DodiZavudiUI/Components/ChartTooltip.h"
#include "DodiZavudiUI/Components/CoreColor.h"
#include "DodiZavudiUI/Dashboard/Charts/ChartMarks.h"
#include "DodiZavudiUI/Dashboard/Charts/TooltipPlacement.h"
#include "DodiZavudiUI/Dashboard/Sport/AxisText.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace DodiZavudiUI {

using DodiZavudiKit::SportChartGeometry;
using DodiZavudiKit::SportChartView;
using DodiZavudiKit::WorkoutSeriesGeometry;

namespace {

using Style = SportChartStyle;

// A rectangle with its two top corners rounded.
QPainterPath topRounded(const QRectF& rect, double radius)
{
    QPainterPath path;
    if (radius <= 0) {
        path.addRect(rect);
        return path;
    }
    // Runs clockwise from the bottom left. With radius 4 on a 20 by 50 rectangle at the origin it
    // climbs to (0, 4), curves to (4, 0), crosses to (16, 0), curves to (20, 4) and drops to (20,
    // 50). The radius must not exceed half the width or the full height, or the outline crosses
    // itself.
    path.moveTo(rect.bottomLeft());
    path.lineTo(rect.left(), rect.top() + radius);
    // Qt measures arc angles counterclockwise from three o'clock, so starting at 180 with a sweep
    // of -90 goes clockwise from the left side to the top.
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * radius, 2 * radius), 180, -90);
    path.lineTo(rect.right() - radius, rect.top());
    path.arcTo(QRectF(rect.right() - 2 * radius, rect.top(), 2 * radius, 2 * radius), 90, -90);
    path.lineTo(rect.bottomRight());
    path.closeSubpath();
    return path;
}

// The span marks under the plot: a thin capsule over each span's label.
class SportSpanRow : public QWidget, public BramwickUI::KitAccessible {
public:
    // The count is the number of categories in the chart, not of spans; the geometry needs it to
    // turn a span's category range into a position and width.
    SportSpanRow(QList<SportChartView::Span> spans, qint64 count, QWidget* parent = nullptr)
        : QWidget(parent), m_spans(std::move(spans)), m_count(count)
    {
        setFixedHeight(int(Style::spanRowHeight));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QAccessible::Role accessibleRole() const override { return QAccessible::Graphic; }
    bool accessibleHidden() const override { return true; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const DashboardPalette palette = paletteOf(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Uses the same side insets as the plot area above, so a capsule lines up with the
        // categories it covers as long as both widgets have the same width.
        const double plotWidth = std::max(0.0, width() - 2 * Style::leading);
        QFont font = BramwickUICore::systemFont(Style::spanLabelSize, QFont::DemiBold);
        painter.setFont(font);
        for (const SportChartView::Span& span : m_spans) {
            const auto geometry = SportChartGeometry::span(span.from, span.to, m_count, plotWidth, Style::spanInset);
            // A span for which the geometry gives no result is left out together with its label.
            if (!geometry)
                continue;
            const double x = Style::leading + geometry->first;
            const double w = geometry->second;
            const QFontMetricsF metrics(font);
            // The capsule and its label stand at the top of the row.
            painter.setPen(Qt::NoPen);
            painter.setBrush(palette.ink(Style::spanOpacity));
            painter.drawRoundedRect(QRectF(x, 0, w, Style::spanHeight), Style::spanHeight / 2, Style::spanHeight / 2);
            painter.setPen(palette.muted);
            painter.drawText(QRectF(x, Style::spanLabelTop, w, metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                             span.label);
        }
    }

private:
    QList<SportChartView::Span> m_spans;
    qint64 m_count;
};

} // namespace

SportChartArea::SportChartArea(SportChartView view, QWidget* parent) : QWidget(parent), m_view(std::move(view))
{
    // Without tracking, Qt sends move events only while a button is held, and hovering would show
    // nothing.
    setMouseTracking(true);
    // The height comes from the view and is fixed; only the width follows the layout. A view
    // height of 220 leaves 182 for the plot after the top inset, bottom inset and tick row take
    // 38.
    setFixedHeight(int(std::lround(std::max(0.0, m_view.height))));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize SportChartArea::sizeHint() const
{
    return {BramwickUI::wholePoints(Style::idealWidth), int(std::lround(std::max(0.0, m_view.height)))};
}

double SportChartArea::x(qint64 index, double width) const
{
    // Gives a position relative to the plot's left edge. Callers working in area coordinates must
    // add the leading inset, as the tooltip placement does.
    const qint64 count = m_view.labels.size();
    return SportChartGeometry::usesPointScale(m_view) ? SportChartGeometry::pointCenter(index, count, width)
                                                      : SportChartGeometry::center(index, count, width);
}

std::optional<qint64> SportChartArea::index(QPointF at) const
{
    const qint64 count = m_view.labels.size();
    const double w = plotWidth();
    // The tick row and side insets count as outside, while the plot's own edges count as inside.
    // The width test comes first because the point scale below divides by it.
    if (!(w > 0) || count <= 0 || at.x() < Style::leading || at.x() > w + Style::leading || at.y() < Style::top ||
        at.y() > Style::top + plotHeight())
        return std::nullopt;
    if (SportChartGeometry::usesPointScale(m_view)) {
        QList<double> xs;
        for (qint64 i = 0; i < count; ++i)
            xs.append(count < 2 ? 0.5 : double(i) / double(count - 1));
        return WorkoutSeriesGeometry::nearestIndex((at.x() - Style::leading) / w, xs);
    }
    return SportChartGeometry::index(at.x() - Style::leading, count, w);
}

QList<std::pair<qint64, double>> SportChartArea::ticks() const
{
    const AxisText axis;
    QList<double> widths;
    for (const QString& label : m_view.labels)
        widths.append(std::ceil(axis.width(label)));
    QList<std::pair<qint64, double>> kept;
    for (const auto& tick : SportChartGeometry::ticks(m_view.labels.size(), widths, plotWidth(),
                                                      SportChartGeometry::usesPointScale(m_view)))
        kept.append({tick.index, tick.coord});
    return kept;
}

void SportChartArea::paintEvent(QPaintEvent*)
{
    const DashboardPalette palette = paletteOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qint64 count = m_view.labels.size();
    const double w = plotWidth();
    const double h = plotHeight();
    if (count > 0 && w > 0) {
        painter.save();
        // From here to the restore, the origin is the plot's top left corner, which is what the
        // drawing helpers expect. The tick labels come after the restore and therefore add the
        // insets themselves.
        painter.translate(Style::leading, Style::top);
        const QSizeF size(w, h);
        const bool active = m_hover && *m_hover < count;
        const bool band = SportChartGeometry::usesBandCursor(m_view);
        // The band goes under the bars so it does not tint them, while the line cursor further
        // down is drawn over the series and under the active dots.
        if (active && band) {
            const double slot = w / double(count);
            painter.setPen(QPen(palette.ink(Style::cursorOpacity), Style::cursorWidth));
            painter.setBrush(palette.ink(Style::bandOpacity));
            // Starting half a point down and being one point shorter keeps the one-point outline
            // within the plot's top and bottom edges.
            painter.drawRect(QRectF(x(*m_hover, w) - slot / 2, 0.5, slot, std::max(0.0, h - 1)));
        }
        drawBars(painter, size);
        drawReference(painter, size);
        drawLines(painter, size);
        if (active && !band) {
            painter.setPen(QPen(palette.ink(Style::cursorOpacity), Style::cursorWidth));
            painter.drawLine(QPointF(x(*m_hover, w), 0), QPointF(x(*m_hover, w), h));
        }
        if (active)
            drawActiveDots(painter, size, *m_hover);
        painter.restore();
    }
    // The tick row under the plot.
    const AxisText axis;
    for (const auto& [index, coord] : ticks())
        axis.drawCentred(painter, m_view.labels[qsizetype(index)], Style::leading + coord,
                         Style::top + h + Style::tickBaseline);
}

void SportChartArea::drawBars(QPainter& painter, QSizeF size) const
{
    const qint64 count = m_view.labels.size();
    // Segments carry only a series key, so this finds the colour and rounding behind it. When keys
    // repeat, the first series wins. The pointers refer to the view's own list and are used only
    // during this call.
    QHash<QString, const SportChartView::Series*> byKey;
    for (const SportChartView::Series& series : m_view.series)
        if (!byKey.contains(series.key))
            byKey.insert(series.key, &series);
    const QColor muted = paletteOf(this).muted;
    painter.setPen(Qt::NoPen);
    for (qint64 i = 0; i < count; ++i) {
        const auto [barX, barWidth] = SportChartGeometry::bar(i, count, size.width());
        for (const SportChartGeometry::Segment& segment : SportChartGeometry::stack(m_view.series, i)) {
            const SportChartView::Series* series = byKey.value(segment.key);
            // Empty or inverted segments are skipped, as are those whose key matches no series.
            // Written as a negation, the test also rejects a segment with a NaN bound.
            if (!(segment.from < segment.to) || !series)
                continue;
            // A segment from 0.25 to 0.75 in a plot 182 high gets its top at 45.5 and a height of
            // 136.5 - 45.5 = 91.
            const double y = size.height() * (1 - segment.to);
            const double height = size.height() * (1 - segment.from) - y;
            const double radius = series->rounded ? SportChartGeometry::cornerRadius(barWidth, height) : 0;
            painter.setBrush(coreColor(series->color, muted));
            painter.drawPath(topRounded(QRectF(barX, y, barWidth, height), radius));
        }
    }
}

void SportChartArea::drawReference(QPainter& painter, QSizeF size) const
{
    if (!m_view.reference)
        return;
    const DashboardPalette palette = paletteOf(this);
    const double y = size.height() * (1 - m_view.reference->at);
    painter.setPen(StrokeStyle{palette.ink(Style::referenceOpacity),
                               Style::referenceWidth,
                               Qt::FlatCap,
                               Qt::MiterJoin,
                               Style::referenceMiterLimit,
                               {Style::referenceDash, Style::referenceGap}}
                       .pen());
    painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
    const QFont font = BramwickUICore::systemFont(Style::referenceLabelSize, QFont::Normal);
    const QFontMetricsF metrics(font);
    const QSizeF text(std::ceil(metrics.horizontalAdvance(m_view.reference->label)), std::ceil(metrics.height()));
    // The box is two points taller than the text, so the gap to the line is 3 on either side. With
    // text 14 high and the line at 30, the box spans 11 to 27; with the line at 10 the result is
    // -9, so the box starts below at 13.
    const double above = y - text.height() - Style::labelAbove;
    const double boxTop = above >= 0 ? above : y + Style::labelBelow;
    const QMarginsF padding = Style::labelPadding;
    const double across = padding.left() + padding.right();
    painter.setPen(Qt::NoPen);
    // The filled box hides the dashed line and bars behind the label, but the line series are
    // drawn later and can cross it.
    painter.setBrush(palette.well);
    painter.drawRoundedRect(QRectF(size.width() - text.width() - across, boxTop, text.width() + across,
                                   text.height() + (padding.top() + padding.bottom())),
                            Style::labelRadius, Style::labelRadius);
    painter.setFont(font);
    painter.setPen(palette.muted);
    painter.drawText(
        QRectF(size.width() - padding.right() - text.width(), boxTop + padding.top(), text.width(), text.height()),
        Qt::AlignRight | Qt::AlignTop, m_view.reference->label);
}

void SportChartArea::drawLines(QPainter& painter, QSizeF size) const
{
    const qint64 count = m_view.labels.size();
    const QColor muted = paletteOf(this).muted;
    for (const SportChartView::Series& series : m_view.series) {
        if (series.kind != SportChartView::Kind::line)
            continue;
        const QColor color = coreColor(series.color, muted);
        // Missing values keep an empty entry, so a position in this list equals the category index
        // that the runs below use. Values beyond the last label are dropped.
        QList<std::optional<QPointF>> points;
        for (qint64 j = 0; j < std::min<qint64>(series.values.size(), count); ++j) {
            const auto& value = series.values[qsizetype(j)];
            points.append(value ? std::optional(QPointF(x(j, size.width()), size.height() * (1 - *value)))
                                : std::nullopt);
        }
        painter.setBrush(Qt::NoBrush);
        // Set for each series, because drawing the previous one's dots turns the pen off.
        painter.setPen(StrokeStyle{color, series.strokeWidth.value_or(1)}.pen());
        for (const QList<qint64>& run : WorkoutSeriesGeometry::segments(series.values, series.connectNulls)) {
            QPolygonF line;
            for (const qint64 j : run)
                if (j < points.size() && points[qsizetype(j)])
                    line.append(*points[qsizetype(j)]);
            // A lone value between gaps has no line to draw and shows up only if the series has
            // dots.
            if (line.size() > 1)
                painter.drawPolyline(line);
        }
        if (series.dots) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            for (const auto& point : points)
                if (point)
                    painter.drawEllipse(*point, Style::dotRadius, Style::dotRadius);
        }
    }
}

void SportChartArea::drawActiveDots(QPainter& painter, QSizeF size, qint64 index) const
{
    const QColor muted = paletteOf(this).muted;
    for (const SportChartView::Series& series : m_view.series) {
        if (series.kind != SportChartView::Kind::line || index >= series.values.size())
            continue;
        const auto& value = series.values[qsizetype(index)];
        if (!value)
            continue;
        // The ring is centred on the dot's edge, so it covers radii 3 to 5 and fully hides the
        // smaller plain dot beneath.
        painter.setPen(QPen(DashboardPalette::markerFill(), Style::activeDotRing));
        painter.setBrush(coreColor(series.color, muted));
        painter.drawEllipse(QPointF(x(index, size.width()), size.height() * (1 - *value)), Style::activeDotRadius,
                            Style::activeDotRadius);
    }
}

void SportChartArea::mouseMoveEvent(QMouseEvent* event)
{
    const std::optional<qint64> found = index(event->position());
    // The height must be stored before the hover changes, because a new tooltip is placed with it
    // at once.
    if (found)
        m_pointerY = event->position().y();
    setHover(found);
    // While the pointer stays in one category the hover call returns early, so this is what makes
    // the tooltip follow vertical movement.
    if (found)
        placeTooltip();
}

void SportChartArea::leaveEvent(QEvent*) { setHover(std::nullopt); }

void SportChartArea::setHover(std::optional<qint64> index)
{
    if (index == m_hover)
        return;
    m_hover = index;
    // The tooltip is rebuilt for each new category rather than updated. The pointer is cleared
    // straight after the delete because a category without a tip creates no replacement.
    delete m_tooltip;
    m_tooltip = nullptr;
    // Tips are matched to categories by index. A category past the end of the tips, or whose tip
    // has no rows, still gets its cursor and active dots.
    if (m_hover && *m_hover >= 0 && *m_hover < m_view.tips.size() && !m_view.tips[qsizetype(*m_hover)].rows.isEmpty()) {
        const SportChartView::Tip& tip = m_view.tips[qsizetype(*m_hover)];
        QList<ChartTooltip::Row> rows;
        for (const auto& row : tip.rows)
            rows.append({row.color, row.name, row.text});
        m_tooltip = new ChartTooltip(tip.date, rows, Style::tipMinWidth, true, this);
        // If the tooltip took mouse events, moving onto it would send the area a leave event and
        // close it.
        m_tooltip->setAttribute(Qt::WA_TransparentForMouseEvents);
        placeTooltip();
        // A child created after its parent is visible stays hidden until shown; placing it first
        // keeps it from appearing at the corner.
        m_tooltip->show();
    }
    update();
}

void SportChartArea::placeTooltip()
{
    if (!m_tooltip || !m_hover)
        return;
    // The horizontal anchor is the category's centre, moved into area coordinates, while the
    // vertical one is the pointer's height, already in them.
    const TooltipPlacement placement{x(*m_hover, plotWidth()) + Style::leading, m_pointerY};
    m_tooltip->setGeometry(placement.place(m_tooltip->sizeHint(), rect()).toRect());
}

SportChart::SportChart(SportChartView view, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The legend, spans and label count are taken before the view is moved into the area, since a
    // moved-from view can no longer be relied on for them.
    const QList<SportChartView::LegendItem> legend = view.legend;
    const QList<SportChartView::Span> spans = view.spans;
    const qint64 count = view.labels.size();
    column->addWidget(new SportChartArea(std::move(view)));
    if (!spans.isEmpty())
        column->addWidget(new SportSpanRow(spans, count));
    column->addWidget(new ChartLegend(legend, ChartLegend::Style::sport));
}

} // namespace DodiZavudiUI

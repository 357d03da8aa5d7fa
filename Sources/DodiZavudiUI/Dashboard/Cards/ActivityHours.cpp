/*
 * Draws a day's activity as one bar per hour with tick labels, and shows a highlight and a tooltip
 * for the hour under the pointer. Mouse events go through pointAt and leave, which keep the
 * hovered hour and the pointer's height and ask for a repaint when the picture would change.
 * paintEvent then works out bars, highlight and tooltip again from the view and the current plot
 * width. Hour positions come from DayActivityView in plot coordinates, so the side inset is added
 * for drawing and taken off for hit testing.
 */
#include "DodiZavudiUI/Dashboard/Cards/ActivityHours.h"

#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiKit/Chart/ChartTooltipPlacement.h"
#include "DodiZavudiUI/Components/CoreColor.h"
#include "DodiZavudiUI/Dashboard/Charts/ChartTooltipBox.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace DodiZavudiUI {

using DodiZavudiKit::DayActivityView;

namespace {

using Style = ActivityHoursStyle;

QFont tickFont() { return BramwickUICore::systemFont(Style::tickSize, QFont::Normal); }

// A bar standing on the bottom edge with both top corners rounded.
QPainterPath barPath(const QRectF& bar)
{
    // Limited to half the width and height so the arcs fit: a bar 2 points tall gets corners of at
    // most 1 point.
    const double r = std::min({Style::barCornerRadius, bar.width() / 2, bar.height() / 2});
    QPainterPath path;
    path.moveTo(bar.bottomLeft());
    path.lineTo(bar.left(), bar.top() + r);
    // Qt's angles run counterclockwise from three o'clock, so 180 with a sweep of -90 goes from
    // the left side up to the top.
    path.arcTo(QRectF(bar.left(), bar.top(), 2 * r, 2 * r), 180, -90);
    path.lineTo(bar.right() - r, bar.top());
    path.arcTo(QRectF(bar.right() - 2 * r, bar.top(), 2 * r, 2 * r), 90, -90);
    path.lineTo(bar.bottomRight());
    path.closeSubpath();
    return path;
}

} // namespace

ActivityHours::ActivityHours(DayActivityView view, QWidget* parent) : QWidget(parent), m_view(std::move(view))
{
    setFixedHeight(int(Style::viewHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without tracking, move events arrive only while a button is held, and hovering would do
    // nothing.
    setMouseTracking(true);
}

QRectF ActivityHours::plotRect() const
{
    return QRectF(Style::insetSide, Style::insetTop, plotWidth(), Style::plotHeight);
}

// Empty for an hour outside the view or without a ratio. A ratio of 0.5 fills half the plot height
// from the bottom up; a negative one gives a bar of height 0, which paintEvent skips.
std::optional<QRectF> ActivityHours::barRect(qint64 hour) const
{
    if (hour < 0 || hour >= m_view.bars.size() || !m_view.bars[hour].ratio)
        return std::nullopt;
    const DayActivityView::BarSlot slot = DayActivityView::barSlot(hour, plotWidth());
    const double height = Style::plotHeight * std::max(*m_view.bars[hour].ratio, 0.0);
    const QRectF plot = plotRect();
    return QRectF(plot.left() + slot.x, plot.bottom() - height, slot.width, height);
}

// An hour can be hovered and have no tip; it then gets the highlight but no box.
std::optional<DodiZavudiKit::ChartPoint> ActivityHours::tipPoint() const
{
    if (!m_hoverHour || *m_hoverHour >= m_view.bars.size() || !m_view.bars[*m_hoverHour].tip)
        return std::nullopt;
    const DayActivityView::Tip& tip = *m_view.bars[*m_hoverHour].tip;
    return DodiZavudiKit::ChartPoint{{}, tip.clock, {{m_view.name, m_view.color, tip.value}}};
}

std::optional<QRectF> ActivityHours::tipFrame() const
{
    const std::optional<DodiZavudiKit::ChartPoint> point = tipPoint();
    if (!point)
        return std::nullopt;
    const QSizeF box = ChartTooltipBox{*point, Style::tipMinWidth}.size();
    // The hour's centre is measured from the plot's left edge; the inset turns it into a widget
    // coordinate.
    const double anchorX = DayActivityView::hourCenter(*m_hoverHour, plotWidth()) + Style::insetSide;
    const QPointF origin = DodiZavudiKit::ChartTooltipPlacement::origin(anchorX, m_pointerY, box, QSizeF(size()));
    return QRectF(origin, box);
}

// Both vertical limits count as inside the plot. A position above or below it, or one for which
// the view finds no hour, ends the hover.
void ActivityHours::pointAt(QPointF position)
{
    std::optional<qint64> hour;
    if (position.y() >= Style::insetTop && position.y() <= Style::insetTop + Style::plotHeight)
        hour = m_view.hour(position.x() - Style::insetSide, plotWidth());
    if (!hour) {
        leave();
        return;
    }
    // The box is anchored to the hour's centre but follows the pointer's height, so sideways moves
    // within one hour need no repaint.
    if (hour != m_hoverHour || position.y() != m_pointerY) {
        m_hoverHour = hour;
        m_pointerY = position.y();
        update();
    }
}

// The pointer's height may stay behind: it is not read without a hovered hour, and the next hit in
// pointAt sets it again.
void ActivityHours::leave()
{
    if (m_hoverHour) {
        m_hoverHour.reset();
        update();
    }
}

void ActivityHours::mouseMoveEvent(QMouseEvent* event)
{
    pointAt(event->position());
    // QWidget's handler ignores the event, which lets the parent see the move as well.
    QWidget::mouseMoveEvent(event);
}

void ActivityHours::leaveEvent(QEvent* event)
{
    leave();
    QWidget::leaveEvent(event);
}

// Paints back to front: highlight, bars, tick labels, then the tooltip, which has to cover the
// rest.
void ActivityHours::paintEvent(QPaintEvent*)
{
    const DashboardPalette palette = paletteOf(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = plotRect();
    const double slot = DayActivityView::hourWidth(plotWidth());

    if (m_hoverHour) {
        const QRectF highlight(plot.left() + slot * double(*m_hoverHour), plot.top(), slot, Style::plotHeight);
        painter.fillRect(highlight, withOpacity(palette.inkBase, Style::highlightOpacity));
        painter.setPen(QPen(withOpacity(palette.inkBase, Style::highlightBorderOpacity), Style::highlightBorderWidth));
        // A pen stroke is centred on its path, so the half-point inset keeps a one-point line
        // within the highlight.
        painter.drawRect(highlight.adjusted(0.5, 0.5, -0.5, -0.5));
    }

    const QColor barColor = coreColor(m_view.color, palette.muted);
    painter.setPen(Qt::NoPen);
    for (qint64 hour = 0; hour < m_view.bars.size(); ++hour)
        if (const std::optional<QRectF> bar = barRect(hour); bar && bar->height() > 0)
            painter.fillPath(barPath(*bar), barColor);

    painter.setFont(tickFont());
    painter.setPen(palette.axis);
    const QFontMetricsF metrics(tickFont());
    for (const DayActivityView::Tick& tick : m_view.ticks) {
        const double x = plot.left() + DayActivityView::hourCenter(tick.hour, plotWidth());
        const double w = metrics.horizontalAdvance(tick.text);
        // One point wider than the measured text, which leaves slack for rounding at the edges.
        painter.drawText(QRectF(x - w / 2, plot.bottom() + Style::tickTop, w + 1, metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, tick.text);
    }

    // A frame exists only when tipPoint has a value, so it can be dereferenced here without
    // another check.
    if (const std::optional<QRectF> frame = tipFrame())
        ChartTooltipBox{*tipPoint(), Style::tipMinWidth}.paint(painter, frame->topLeft(), palette);
}

} // namespace DodiZavudiUI

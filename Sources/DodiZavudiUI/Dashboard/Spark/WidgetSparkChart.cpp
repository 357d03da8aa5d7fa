/*
 * Draws a spark as a line or bars and follows the pointer with a cursor and a tooltip. Mouse,
 * leave and resize events all go through setHoverX, which turns an x into a point index and
 * rebuilds the tip only when that index changes. cursorX decides for both the painted cursor and
 * the tip whether there is something to show, so the two agree. Code that changes the spark or the
 * width must clear the stored index before calling setHoverX, or an unchanged index keeps the old
 * tip.
 */
#include "DodiZavudiUI/Dashboard/Spark/WidgetSparkChart.h"

#include "DodiZavudiUI/Components/ChartTooltip.h"
#include "DodiZavudiUI/Components/CoreColor.h"
#include "DodiZavudiUI/Dashboard/Charts/ChartMarks.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardPalette.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace DodiZavudiUI {

using DodiZavudiKit::WidgetSpark;

namespace {

using Style = WidgetSparkChartStyle;

// Maps 1.08 to the top and -0.08 to the bottom. At height 64, value 1 lands at about 4.4 and value
// 0 at about 59.6.
double lineY(double value, double height)
{
    return height * (Style::lineUpper - value) / (Style::lineUpper - Style::lineLower);
}

} // namespace

WidgetSparkChart::WidgetSparkChart(WidgetSpark spark, BramwickUI::ColorSource fallback, QWidget* parent)
    : QWidget(parent), m_fallback(std::move(fallback))
{
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setSpark(std::move(spark));
}

void WidgetSparkChart::setSpark(WidgetSpark spark)
{
    if (spark == m_spark)
        return;
    m_spark = std::move(spark);
    m_own = m_spark.color ? coreColor(*m_spark.color) : std::nullopt;
    // The same index in a new spark can carry another tip, so the index is forgotten before the
    // pointer's place is read again.
    m_hoverIndex.reset();
    setHoverX(m_hoverX);
    update();
}

QColor WidgetSparkChart::chartColor() const { return m_own.value_or(m_fallback.resolvedIn(this)); }

QPointF WidgetSparkChart::linePoint(qint64 index, double value, qint64 count, QSizeF plot)
{
    // Five points across 120 put index 2 at 120 * 2 / 4 = 60. The max keeps the divisor at 1 or
    // more even for a count of 0.
    const double x =
        count == 1 ? plot.width() / 2 : plot.width() * double(index) / double(std::max<qint64>(count, 2) - 1);
    return {x, lineY(value, plot.height())};
}

double WidgetSparkChart::tipCenterX(double overlayWidth, double tipWidth, double cursorX)
{
    const double half = tipWidth / 2;
    // In an overlay 120 wide with a tip 40 wide, a cursor at 90 gives 90 - 8 - 20 = 62 and one at
    // 10 gives 10 + 8 + 20 = 38.
    const double candidate =
        cursorX > overlayWidth / 2 ? cursorX - Style::tipGap - half : cursorX + Style::tipGap + half;
    // A tip 80 wide at cursor 70 would centre at 22 and is held at 40. If the tip is wider than
    // the overlay, both bounds become half, which puts its left edge at 0.
    return std::min(std::max(half, overlayWidth - half), std::max(half, candidate));
}

void WidgetSparkChart::setHoverX(std::optional<double> x)
{
    m_hoverX = x;
    const std::optional<qint64> index =
        x ? DodiZavudiKit::WidgetSparkHover::index(*x, width(), m_spark) : std::optional<qint64>();
    // Moves within one slot only store the new x; they neither rebuild the tip nor repaint.
    if (index == m_hoverIndex)
        return;
    m_hoverIndex = index;
    showTip();
    update();
}

std::optional<double> WidgetSparkChart::cursorX() const
{
    // A point without a tip gets no cursor either, even though its index stays stored.
    if (!m_hoverIndex || !m_spark.tip(*m_hoverIndex))
        return std::nullopt;
    return DodiZavudiKit::WidgetSparkHover::centerX(*m_hoverIndex, width(), m_spark);
}

void WidgetSparkChart::showTip()
{
    // Deleting null does nothing, and the QPointer reads as null afterwards, so an early return
    // below leaves no dangling tip.
    delete m_tip;
    const std::optional<double> cursor = cursorX();
    if (!cursor)
        return;
    // cursorX gave a value only because this index has a tip, so both can be dereferenced here.
    const WidgetSpark::Tip tip = *m_spark.tip(*m_hoverIndex);
    m_tip = new HeatmapTooltip(tip.date, {tip.value}, this);
    // Lets the pointer through to the chart where the tip covers it.
    m_tip->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tip->adjustSize();
    const QRect box = m_tip->boxRect();
    m_tipSize = box.size();
    const double centre = tipCenterX(width(), m_tipSize.width(), *cursor);
    // The box may start at an offset inside the tip widget. Subtracting that offset places the box
    // itself, not the widget, at the computed x and at the chart's top.
    m_tip->move(int(std::lround(centre - m_tipSize.width() / 2)) - box.x(), -box.y());
    m_tip->show();
}

void WidgetSparkChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = chartColor();
    if (m_spark.kind == WidgetSpark::Kind::bars)
        paintBars(painter, color);
    else
        paintLine(painter, color);
    // Drawn last so that the cursor lies over the line or bars.
    if (const std::optional<double> cursor = cursorX())
        ChartMarks::rectangle(painter, QRectF(*cursor - Style::cursorWidth / 2, 0, Style::cursorWidth, height()),
                              withOpacity(color, Style::cursorOpacity));
}

void WidgetSparkChart::paintLine(QPainter& painter, const QColor& color) const
{
    const QSizeF plot = size();
    const QList<RunPoint> runs = RunPoint::runs(m_spark.points, m_spark.bridge);
    QLinearGradient fade(0, 0, 0, plot.height());
    fade.setColorAt(0, withOpacity(color, Style::areaOpacity));
    fade.setColorAt(1, withOpacity(color, 0));
    const StrokeStyle stroke{color, Style::lineWidth, Qt::RoundCap, Qt::RoundJoin};
    for (auto start = runs.begin(); start != runs.end();) {
        // Points of one run are adjacent in the list, so the first different run number ends the
        // stretch. Without bridge, the values 0.2, gap, 0.5, 0.6 give a lone dot and then an area
        // with a line.
        const auto end = std::find_if(start, runs.end(), [&](const RunPoint& p) { return p.run != start->run; });
        QList<QPointF> top;
        QList<QPointF> floor;
        for (auto it = start; it != end; ++it) {
            top.append(linePoint(it->index, it->value, m_spark.points.size(), plot));
            // The area ends at the height of value 0, slightly above the widget's bottom edge,
            // while the fade spans the full height.
            floor.append(QPointF(top.last().x(), lineY(0, plot.height())));
        }
        if (top.size() == 1) {
            ChartMarks::point(painter, top.first(), Style::lonePoint, color);
        } else {
            ChartMarks::area(painter, top, floor, fade);
            ChartMarks::line(painter, top, stroke);
        }
        start = end;
    }
}

void WidgetSparkChart::paintBars(QPainter& painter, const QColor& color) const
{
    const qint64 count = m_spark.points.size();
    if (count == 0)
        return;
    const double slot = width() / double(count);
    const double barWidth = std::max(1.0, slot * Style::barShare);
    // Bars use the whole height for 0 to 1, without the margin that lineY leaves for a stroke.
    const auto y = [this](double value) { return height() * (1 - value); };
    const QColor fill = withOpacity(color, Style::barOpacity);
    // Only index and value matter here, not the run. The index still counts gaps, so a missing
    // value leaves its slot empty.
    for (const RunPoint& point : RunPoint::runs(m_spark.points, false)) {
        const auto [lo, hi] = m_spark.barRange(point.value, Style::minBarShare);
        ChartMarks::bar(painter, slot * (point.index + 0.5), barWidth, y(lo), y(hi), fill, Style::barRadius);
    }
    if (m_spark.baseline > 0)
        ChartMarks::horizontalRule(painter, y(m_spark.baseline), 0, width(),
                                   StrokeStyle{withOpacity(color, Style::baselineOpacity), Style::baselineWidth});
}

void WidgetSparkChart::mouseMoveEvent(QMouseEvent* event)
{
    setHoverX(event->position().x());
    QWidget::mouseMoveEvent(event);
}

void WidgetSparkChart::leaveEvent(QEvent* event)
{
    setHoverX(std::nullopt);
    QWidget::leaveEvent(event);
}

void WidgetSparkChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_hoverX) {
        // At a new width the same index has another x, so it is cleared to make setHoverX place
        // the tip again.
        m_hoverIndex.reset();
        setHoverX(m_hoverX);
    }
}

} // namespace DodiZavudiUI

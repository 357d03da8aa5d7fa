/*
 * Draws a workout's value lines over a common x axis, with tick labels, a legend and a cursor that
 * marks one point. A view enters through rebuild, which derives the list of x values and fills the
 * children, while the area widget feeds in its width, pointer positions and paint events. The
 * cursor has two sources, the pointer over the area and a linked x set from outside, and the
 * pointer wins. Points are held as fractions of the plot and become pixels when painted. The lines
 * sit in a cached pixmap, so a cursor move repaints the area without stroking them again.
 */
#include "DodiZavudiUI/Dashboard/Workout/WorkoutSeriesChart.h"

#include "BramwickUI/KitAccessible.h"
#include "BramwickUI/Layout/WholePoints.h"
#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiKit/Chart/ChartDescription.h"
#include "DodiZavudiKit/Layout/WorkoutSeriesGeometry.h"
#include "DodiZavudiUI/Components/ChartLegend.h"
#include "DodiZavudiUI/Components/CoreColor.h"
#include "DodiZavudiUI/Dashboard/Charts/ChartMarks.h"
#include "DodiZavudiUI/Dashboard/Charts/ChartTooltipBox.h"
#include "DodiZavudiUI/Dashboard/Charts/TooltipPlacement.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace DodiZavudiUI {

using DodiZavudiKit::WorkoutSeriesGeometry;
using DodiZavudiKit::WorkoutSeriesView;

namespace {

// Used both to measure and to paint the ticks, so the widths given to the thinning match the drawn
// text.
QFont tickFont() { return BramwickUICore::systemFont(WorkoutSeriesChart::tickFontSize, QFont::Normal); }

// The plot's scales: x from the left edge, y up from the bottom, both over 0 to 1.
QPointF plotted(double x, double y, double plotWidth)
{
    // Screen y grows downwards, so it is turned round: 1 lands on the top edge and 0.25 at three
    // quarters of the height. The lines use this mapping and the dots use unitScales, so the two
    // must agree or the dots leave their lines.
    return {x * plotWidth, (1 - y) * WorkoutSeriesChart::plotHeight};
}

ChartScales unitScales(double plotWidth)
{
    return ChartScales::plot({0, 1}, {0, 1}, QSizeF(plotWidth, WorkoutSeriesChart::plotHeight));
}

} // namespace

// The chart area: takes the pointer over its whole rectangle and paints for the chart. Assistive
// technology reads it as the chart, named by the title and described by its lines and values.
class WorkoutSeriesArea : public QWidget, public BramwickUI::KitAccessible {
public:
    explicit WorkoutSeriesArea(WorkoutSeriesChart* chart) : QWidget(chart), m_chart(chart)
    {
        // Without tracking, Qt sends moves only while a button is held, and plain hovering would
        // show nothing.
        setMouseTracking(true);
        setFixedHeight(int(WorkoutSeriesChart::areaHeight));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QAccessible::Role accessibleRole() const override { return QAccessible::Chart; }
    QSize sizeHint() const override
    {
        return {BramwickUI::wholePoints(WorkoutSeriesChart::idealWidth), int(WorkoutSeriesChart::areaHeight)};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_chart->paintArea(painter, paletteOf(this));
    }
    void resizeEvent(QResizeEvent* event) override
    {
        // The padding on both sides is not part of the plot. A very narrow area gives 0 rather
        // than a negative width, and index and paintArea both stop at that.
        m_chart->setPlotWidth(std::max(width() - 2 * WorkoutSeriesChart::padSide, 0.0));
        QWidget::resizeEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override { m_chart->hover(event->position()); }
    void leaveEvent(QEvent* event) override
    {
        // Clearing the hover lets the cursor fall back to the linked x, if there is one.
        m_chart->hover(std::nullopt);
        QWidget::leaveEvent(event);
    }

private:
    WorkoutSeriesChart* m_chart;
};

WorkoutSeriesChart::WorkoutSeriesChart(const WorkoutSeriesView& view, QWidget* parent)
    : QWidget(parent), m_title(new DashboardText(QString(), titleSize, QFont::DemiBold, &DashboardPalette::text, this)),
      m_area(new WorkoutSeriesArea(this)),
      m_legend(new ChartLegend(QList<DodiZavudiKit::ChartLegendItem>{}, std::nullopt, this))
{
    m_title->setWordWrap(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_title);
    column->addSpacing(BramwickUI::wholePoints(titleGap));
    column->addWidget(m_area);
    column->addWidget(m_legend);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Assigned directly, because setView would return early for a view equal to the default one
    // and leave the children unfilled.
    m_view = view;
    rebuild();
}

WorkoutSeriesChart::~WorkoutSeriesChart() = default;

void WorkoutSeriesChart::setView(const WorkoutSeriesView& view)
{
    if (view == m_view)
        return;
    m_view = view;
    rebuild();
}

void WorkoutSeriesChart::rebuild()
{
    m_xs.clear();
    for (const auto& point : m_view.points)
        m_xs.append(point.x);
    // The line cache compares this number instead of the whole view, so each change of content has
    // to raise it.
    ++m_viewGeneration;
    // An index still in range is kept and then marks the point with that number in the new list.
    // With 50 new points, 49 stays and 50 is dropped.
    if (m_hoverIndex && *m_hoverIndex >= m_view.points.size())
        m_hoverIndex.reset();
    m_title->setText(m_view.title);
    m_area->setAccessibleName(m_view.title);
    m_area->setAccessibleDescription(DodiZavudiKit::ChartDescription::of(m_view));
    QList<ChartLegend::Entry> entries;
    for (const auto& item : m_view.legend)
        entries.append({item.name, item.color, item.kind});
    m_legend->setContent(entries, std::nullopt);
    setShowsTitle(m_showsTitle);
    m_area->update();
}

void WorkoutSeriesChart::setLinkedX(std::optional<double> x)
{
    // An unchanged x causes neither a repaint nor a signal.
    if (x == m_linkedX)
        return;
    m_linkedX = x;
    m_area->update();
    Q_EMIT linkedXChanged(x);
}

void WorkoutSeriesChart::setTopMargin(qreal margin)
{
    m_topMargin = margin;
    layout()->setContentsMargins(0, BramwickUI::wholePoints(margin), 0, 0);
}

void WorkoutSeriesChart::setShowsTitle(bool shows)
{
    m_showsTitle = shows;
    m_title->setVisible(shows);
    auto* column = static_cast<QVBoxLayout*>(layout());
    // Item 1 is the spacing the constructor adds between title and area, so an item inserted
    // before it would break this lookup. A hidden title gives up its own room in the layout, but
    // the spacer would stay, hence the change to 0.
    if (QSpacerItem* gap = column->itemAt(1)->spacerItem())
        gap->changeSize(0, shows ? BramwickUI::wholePoints(titleGap) : 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    column->invalidate();
}

void WorkoutSeriesChart::setPlotWidth(double width)
{
    if (width == m_plotWidth)
        return;
    // The width is part of the line cache's key, so the repaint also draws the lines again at the
    // new width.
    m_plotWidth = width;
    m_area->update();
}

// Flattens the runs into one list in which each point carries the number of its run, so linesLayer
// can tell where a line breaks. Runs of {0, 1} and {3} give points with pieces 0, 0 and 1. An
// index beyond either list, or without a value, is left out.
QList<WorkoutSeriesChart::PlotPoint> WorkoutSeriesChart::plotPoints(const WorkoutSeriesView::Line& line,
                                                                    const QList<double>& xs)
{
    QList<PlotPoint> points;
    const auto runs = WorkoutSeriesGeometry::segments(line.values, line.connectNulls);
    for (qsizetype run = 0; run < runs.size(); ++run)
        for (const qint64 i : runs[run])
            if (i < xs.size() && i < line.values.size() && line.values[i])
                points.append({xs[i], *line.values[i], qint64(run)});
    return points;
}

// The pointer is in the area's coordinates, so the padding is taken off before dividing: on a plot
// 300 wide, a pointer 75 right of its left edge gives 0.25. The plot's edges count as inside,
// while the padding and the tick row give no index.
std::optional<qint64> WorkoutSeriesChart::index(QPointF at, double plotWidth, const QList<double>& xs)
{
    const double top = padTop;
    const double bottom = padTop + plotHeight;
    if (!(plotWidth > 0) || at.x() < padSide || at.x() > plotWidth + padSide || at.y() < top || at.y() > bottom)
        return std::nullopt;
    return WorkoutSeriesGeometry::nearestIndex((at.x() - padSide) / plotWidth, xs);
}

std::optional<qint64> WorkoutSeriesChart::cursorIndex(std::optional<qint64> hover, std::optional<double> linkedX,
                                                      const QList<double>& xs)
{
    // Hover outranks the linked x without erasing it, so the linked position returns once the
    // pointer leaves the plot.
    if (hover)
        return hover;
    if (!linkedX)
        return std::nullopt;
    return WorkoutSeriesGeometry::nearestIndex(*linkedX, xs);
}

std::optional<qint64> WorkoutSeriesChart::cursorIndex() const { return cursorIndex(m_hoverIndex, m_linkedX, m_xs); }

QList<WorkoutSeriesChart::ActiveDot> WorkoutSeriesChart::activeDots(const WorkoutSeriesView& view,
                                                                    std::optional<qint64> cursor, const QColor& muted)
{
    QList<ActiveDot> dots;
    if (!cursor || *cursor < 0 || *cursor >= view.points.size())
        return dots;
    const qint64 c = *cursor;
    // A line without a value at the cursor gets no dot, so there can be fewer dots than lines.
    for (const auto& line : view.lines)
        if (c < line.values.size() && line.values[c])
            dots.append({line.key, view.points[c].x, *line.values[c], coreColor(line.color, muted)});
    return dots;
}

QList<WorkoutSeriesChart::ActiveDot> WorkoutSeriesChart::activeDots() const
{
    return activeDots(m_view, cursorIndex(), paletteOf(this).muted);
}

QList<WorkoutSeriesChart::TickLabel> WorkoutSeriesChart::ticks(const WorkoutSeriesView& view, double plotWidth)
{
    const QFontMetricsF metrics(tickFont());
    QList<double> coords;
    QList<double> widths;
    for (const auto& tick : view.xTicks) {
        coords.append(tick.x * plotWidth);
        // Rounded up, so a text 23.2 wide counts as 24 and the thinning does not work with less
        // room than the text takes.
        widths.append(std::ceil(metrics.horizontalAdvance(tick.text)));
    }
    QList<TickLabel> labels;
    // Each kept tick carries its index in xTicks, by which paintArea finds the text again after
    // others were dropped.
    for (const auto& kept : WorkoutSeriesGeometry::thinTicks(coords, widths, tickGap, 0, plotWidth))
        labels.append({kept.index, kept.coord});
    return labels;
}

QList<WorkoutSeriesChart::TickLabel> WorkoutSeriesChart::ticks() const { return ticks(m_view, m_plotWidth); }

void WorkoutSeriesChart::hover(std::optional<QPointF> at)
{
    const std::optional<qint64> found = at ? index(*at, m_plotWidth, m_xs) : std::nullopt;
    // Moving sideways within the reach of one point changes nothing on screen and is skipped. A
    // change of height counts, since the tooltip is placed by the pointer's y. That y is read only
    // when an index was found, which implies a position.
    if (found == m_hoverIndex && (!found || at->y() == m_pointerY))
        return;
    m_hoverIndex = found;
    if (found)
        m_pointerY = at->y();
    m_area->update();
}

std::optional<QRectF> WorkoutSeriesChart::tooltipRect() const
{
    // Only the hover index counts here, so a linked cursor shows its rule and dots but no tooltip.
    if (!m_hoverIndex || *m_hoverIndex < 0 || *m_hoverIndex >= m_view.points.size())
        return std::nullopt;
    const auto& point = m_view.points[*m_hoverIndex];
    if (point.rows.isEmpty())
        return std::nullopt;
    const DodiZavudiKit::ChartPoint shown{{}, point.date, point.rows};
    const QSizeF size = ChartTooltipBox{shown}.size();
    // The tooltip's anchor takes its x from the data point and its y from the pointer, so it jumps
    // from point to point sideways but follows the hand up and down.
    const TooltipPlacement placement{point.x * m_plotWidth + padSide, m_pointerY};
    return placement.place(size, QRectF(m_area->rect()));
}

const QPixmap& WorkoutSeriesChart::linesLayer(const DashboardPalette& palette, double devicePixelRatio)
{
    const LayerKey key{m_viewGeneration, m_plotWidth, devicePixelRatio, palette.muted};
    if (m_layerKey == key)
        return m_layer;
    m_layerKey = key;
    // The margin on all sides keeps strokes at the plot's edge from being cut off by the pixmap.
    // The translation below moves the origin in by the same amount, and paintArea draws the layer
    // shifted back by it.
    const QSizeF size(m_plotWidth + 2 * layerMargin, plotHeight + 2 * layerMargin);
    m_layer = QPixmap((size * devicePixelRatio).toSize());
    m_layer.setDevicePixelRatio(devicePixelRatio);
    m_layer.fill(Qt::transparent);
    QPainter painter(&m_layer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(layerMargin, layerMargin);
    for (const auto& line : m_view.lines) {
        const StrokeStyle stroke{
            coreColor(line.color, palette.muted), lineWidth, Qt::FlatCap, Qt::RoundJoin, lineMiterLimit, {}};
        const QList<PlotPoint> points = plotPoints(line, m_xs);
        QList<QPointF> piece;
        for (qsizetype i = 0; i < points.size(); ++i) {
            piece.append(plotted(points[i].x, points[i].y, m_plotWidth));
            // A piece is drawn at its last point, which is the end of the list or where the next
            // point belongs to another run. Pieces 0, 0, 1 give one call after the second point
            // and one after the third.
            if (i + 1 == points.size() || points[i + 1].piece != points[i].piece) {
                ChartMarks::line(painter, piece, stroke);
                piece.clear();
            }
        }
    }
    return m_layer;
}

void WorkoutSeriesChart::paintArea(QPainter& painter, const DashboardPalette& palette)
{
    if (!(m_plotWidth > 0))
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.save();
    painter.translate(padSide, padTop);
    // From here to the restore, coordinates are relative to the plot. The order sets what covers
    // what: shaded band, cursor rule, lines, then the dots on top.
    const ChartScales scales = unitScales(m_plotWidth);
    if (const auto band = WorkoutSeriesGeometry::shadeRange(m_view.decouplingFrom)) {
        const QRectF shaded(QPointF(scales.x(band->first), 0), QPointF(scales.x(band->second), plotHeight));
        ChartMarks::rectangle(painter, shaded, withOpacity(palette.accent, shadeOpacity));
    }
    const std::optional<qint64> cursor = cursorIndex();
    if (cursor && *cursor >= 0 && *cursor < m_view.points.size())
        ChartMarks::verticalRule(
            painter, scales.x(m_view.points[*cursor].x), 0, plotHeight,
            {withOpacity(palette.inkBase, cursorOpacity), cursorWidth, Qt::FlatCap, Qt::MiterJoin, lineMiterLimit, {}});
    painter.drawPixmap(QPointF(-layerMargin, -layerMargin), linesLayer(palette, painter.device()->devicePixelRatioF()));
    for (const ActiveDot& dot : activeDots(m_view, cursor, palette.muted)) {
        painter.setPen(QPen(DashboardPalette::markerFill(), dotRing));
        painter.setBrush(dot.color);
        painter.drawEllipse(scales(dot.x, dot.value), dotDiameter / 2, dotDiameter / 2);
    }
    painter.restore();

    const QFont font = tickFont();
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(palette.axis);
    const double baseline = padTop + plotHeight + tickBaseline;
    // The translation is undone by now, so the padding is added by hand. Half the text's width is
    // subtracted to centre it: a centre of 100 and a width of 30 start the text 85 right of the
    // plot's left edge.
    for (const TickLabel& label : ticks()) {
        const QString& text = m_view.xTicks[label.index].text;
        painter.drawText(QPointF(padSide + label.centre - metrics.horizontalAdvance(text) / 2, baseline), text);
    }

    // Painted last, so the tooltip covers the lines and tick labels. A rectangle is returned only
    // for a hover index within the points, which makes the lookup below valid.
    if (const auto box = tooltipRect()) {
        const auto& point = m_view.points[*m_hoverIndex];
        ChartTooltipBox{DodiZavudiKit::ChartPoint{{}, point.date, point.rows}}.paint(painter, box->topLeft(), palette);
    }
}

} // namespace DodiZavudiUI

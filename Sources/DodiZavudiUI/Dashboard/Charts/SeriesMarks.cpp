/*
 * Turns the series of a chart tab into painted marks: area fills, lines with dots, bands, bars and
 * reference shapes. A layer works out bar slots and segments first, then hands the series of its
 * kinds to SeriesMarks::paint, which picks a painter by kind. Positions come from the scales
 * passed in, so a layer can also be painted under scales other than its own. Bars grow from a
 * baseline by a progress factor and take one of three routes: joined per pixel column, one
 * end-rounded shape, or a rounded bar with a square patch. Reference bands and lines go through
 * paintReferenceMarks instead.
 */
#include "DodiZavudiUI/Dashboard/Charts/SeriesMarks.h"

#include "DodiZavudiUI/Dashboard/Charts/PixelColumns.h"

#include "DodiZavudiUI/Components/CoreColor.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardPalette.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace DodiZavudiUI {

using DodiZavudiKit::ChartBarSlot;

using Style = SeriesMarksStyle;

namespace {

StrokeStyle lineStroke(const ChartSeries& item, const QColor& color)
{
    // The series' opacity goes into the stroke colour here; paintLine gives the dots the colour
    // without it.
    StrokeStyle stroke{.color = withOpacity(color, item.opacity),
                       .width = item.strokeWidth,
                       .cap = Qt::RoundCap,
                       .join = Qt::RoundJoin};
    if (item.dashed) {
        // Round caps stick out half the stroke width past each dash and would eat into the gaps.
        stroke.cap = Qt::FlatCap;
        stroke.dash = {Style::dashOn, Style::dashOff};
    }
    return stroke;
}

QList<QPointF> placed(const QList<DodiZavudiKit::ChartValuePoint>& points, const ChartScales& scales)
{
    // One position per point in the same order, which paintArea needs to pair its upper and lower
    // edge.
    QList<QPointF> out;
    out.reserve(points.size());
    for (const auto& point : points)
        out.append(scales(double(point.index), point.value));
    return out;
}

void paintLine(QPainter& painter, const ChartSeries& item, const QColor& color, const QList<QPointF>& points)
{
    // The dots come after the line so that they lie over it.
    ChartMarks::line(painter, points, lineStroke(item, color));
    if (item.dots)
        for (const QPointF& point : points)
            ChartMarks::point(painter, point, Style::dotDiameter, color);
}

// Area fills start at 0 and would reach into the tick row under a y domain above 0, so they stay
// inside the plot's height; strokes and dots keep the margin around it.
void paintArea(QPainter& painter, const ChartSeries& item, const QColor& color, const ChartScales& scales, QSizeF plot,
               const std::optional<FocusRange>& drawn)
{
    // The points are fetched once and serve both edges, so top and bottom match index by index.
    const auto points = item.drawnPoints(drawn);
    const QList<QPointF> top = placed(points, scales);
    QList<QPointF> bottom;
    for (const auto& point : points)
        bottom.append(scales(double(point.index), 0));
    // The gradient spans the plot and not the fill, so a given height has the same shade whatever
    // the data. With a fill opacity of 0.5 it runs from 0.5 * 0.38 = 0.19 at the plot's top to 0
    // at its foot.
    QLinearGradient gradient(0, 0, 0, plot.height());
    gradient.setColorAt(0, withOpacity(color, item.fillOpacity * Style::areaFillShare));
    gradient.setColorAt(1, withOpacity(color, 0));
    // first() and last() need a point; a range without any skips the fill.
    if (!top.isEmpty())
        ChartMarks::area(painter, top, bottom, gradient,
                         QRectF(QPointF(top.first().x(), 0), QPointF(top.last().x(), plot.height())));
    paintLine(painter, item, color, top);
}

void paintBand(QPainter& painter, const ChartSeries& item, const QColor& color, const ChartScales& scales,
               const std::optional<FocusRange>& drawn)
{
    QList<QPointF> low;
    QList<QPointF> high;
    for (const auto& point : item.bandPoints(drawn)) {
        low.append(scales(double(point.index), point.low));
        high.append(scales(double(point.index), point.high));
    }
    // The upper edge goes first, as in paintArea.
    ChartMarks::area(painter, high, low, withOpacity(color, Style::bandOpacity));
}

// A bar's centre and width: its group's slot, else the fixed width.
struct BarPlace {
    double x = 0;
    double width = 0;
};
BarPlace barPlace(const ChartBarSegment& segment, const QHash<QString, ChartBarSlot>& slots, const ChartScales& scales)
{
    // The slot's offset is added before scaling, so it counts in indexes: index 4 with an offset
    // of -0.2 is centred where the scale puts 3.8. The width is used as it is, without scaling.
    const auto slot = slots.constFind(segment.group);
    const bool slotted = slot != slots.constEnd();
    return {scales.x(double(segment.index) + (slotted ? slot->offset : 0)),
            slotted ? slot->width : (segment.stacked ? Style::stackedBarWidth : Style::barWidth)};
}

// Bars at most a device pixel apart: a bar is narrower than a pixel, its corners invisible.
bool denserThanPixels(qsizetype bars, const ChartScales& scales, double ratio)
{
    // The gap between neighbouring indexes decides: 0.4 points at a ratio of 2 is 0.8 device
    // pixels and counts as dense, 0.6 points is 1.2 and does not. A single bar has no neighbour to
    // join.
    return bars > 1 && std::abs(scales.x(1) - scales.x(0)) * ratio <= 1;
}

// Overlapping opaque bars of one colour, joined per device pixel column.
void paintDenseBars(QPainter& painter, const QColor& fill, const QList<ChartBarSegment>& segments,
                    const QHash<QString, ChartBarSlot>& slots, const ChartScales& scales, double base, double progress,
                    double ratio)
{
    QList<QRectF> rects;
    rects.reserve(segments.size());
    for (const ChartBarSegment& segment : segments) {
        const auto span = SeriesMarks::grown(segment, base, progress);
        const BarPlace place = barPlace(segment, slots, scales);
        // Depending on the span's direction its end may lie below its start, which gives a
        // negative height; normalized() turns the rectangle upright before the merge.
        rects.append(QRectF(QPointF(place.x - place.width / 2, scales.y(span.end)),
                            QPointF(place.x + place.width / 2, scales.y(span.start)))
                         .normalized());
    }
    ChartMarks::columns(painter, PixelColumns::merged(rects, ratio), fill);
}

void paintBars(QPainter& painter, const ChartSeries& item, const QColor& color, const QList<ChartBarSegment>& segments,
               const QHash<QString, ChartBarSlot>& slots, const ChartScales& scales, double perUnit, double base,
               double progress)
{
    const QColor fill = withOpacity(color, item.fillOpacity);
    const double ratio = painter.device()->devicePixelRatioF();
    // Joining is kept to opaque fills, where overlapping bars of one colour look like their union.
    // Translucent ones would show darker where they overlap, and a joined column would lose that.
    if (item.fillOpacity >= 1 && denserThanPixels(segments.size(), scales, ratio)) {
        paintDenseBars(painter, fill, segments, slots, scales, base, progress, ratio);
        return;
    }
    for (const ChartBarSegment& segment : segments) {
        const auto span = SeriesMarks::grown(segment, base, progress);
        const auto [x, width] = barPlace(segment, slots, scales);
        const double y0 = scales.y(span.start);
        const double y1 = scales.y(span.end);
        if (SeriesMarks::drawnEndRounded(segment, item.fillOpacity)) {
            // The rectangle is centred between the two ends, with its height taken from the span:
            // 30 units at 2 points each are 60 points. The radius is then min(30, 3) = 3, while a
            // bar 4 points high gets 2.
            const double height = perUnit * std::abs(span.end - span.start);
            const QRectF rect(x - width / 2, (y0 + y1) / 2 - height / 2, width, height);
            painter.fillPath(endRoundedBar(rect, std::min(height * 0.5, Style::cornerLimit), span.start <= span.end),
                             fill);
            continue;
        }
        // Stacked segments keep square corners so that they meet without notches.
        ChartMarks::bar(painter, x, width, y0, y1, fill,
                        segment.stacked ? 0 : SeriesMarks::cornerRadius(span, perUnit));
        // The bar above was rounded at both ends; this square piece covers the two corners at the
        // base. It overlaps the bar, which shows no seam because translucent unstacked bars have
        // already left the loop.
        if (!segment.stacked)
            ChartMarks::bar(painter, x, width, y0, scales.y(span.start + SeriesMarks::patch(span, perUnit)), fill);
    }
}

} // namespace

ChartScales seriesChartScales(const ChartTab& tab, DodiZavudiKit::ChartDomain domain, QSizeF plot)
{
    return ChartScales::plot(domain, tab.yDomain, plot);
}

bool SeriesLayer::operator==(const SeriesLayer& other) const
{
    // An input added to paint() has to be compared here too, or a kept image would survive a
    // change of it.
    return barProgress == other.barProgress && plotWidth == other.plotWidth && plotHeight == other.plotHeight &&
           kinds == other.kinds && window == other.window && muted == other.muted && tab == other.tab;
}

ChartScales SeriesLayer::scales() const
{
    return seriesChartScales(tab, tab.xDomain(window), QSizeF(plotWidth, plotHeight));
}

void SeriesLayer::paint(QPainter& painter, const ChartScales& scales, const std::optional<FocusRange>& drawn) const
{
    // Slots follow the plot's width and the window, not the drawn range, so a bar keeps its width
    // and place when just a part of the layer is painted.
    const bool bars = kinds.contains(ChartSeriesKind::bar);
    const auto slots = bars ? tab.barSlots(plotWidth, window) : QHash<QString, DodiZavudiKit::ChartBarSlot>();
    // Segments are grouped by series key once, rather than searched again for each series. A
    // series without segments gets an empty list.
    QHash<QString, QList<ChartBarSegment>> segments;
    if (bars)
        for (const ChartBarSegment& segment : tab.barSegments())
            if (!drawn || (segment.index >= drawn->lower && segment.index <= drawn->upper))
                segments[segment.key].append(segment);
    const QSizeF plot(plotWidth, plotHeight);
    // Series are painted in the tab's order, so later ones lie over earlier ones.
    for (const ChartSeries& item : tab.series)
        if (kinds.contains(item.kind))
            SeriesMarks::paint(painter, item, coreColor(item.color, muted), segments.value(item.key), slots, scales,
                               plot, drawn, tab.barBaseline(), barProgress);
}

namespace SeriesMarks {

GrownSpan grown(const ChartBarSegment& segment, double base, double progress)
{
    // Both ends move in proportion to their distance from the base: with base 0 and progress 0.5 a
    // segment from 20 to 40 becomes 10 to 20. Stacked segments sharing an edge therefore still
    // share it while growing.
    return {base + (segment.start - base) * progress, base + (segment.end - base) * progress};
}

double cornerRadius(const GrownSpan& span, double pointsPerUnit)
{
    // At 1 point per unit a span of 4 gives a radius of 2; a span of 10 would give 5 and is held
    // at 3.
    return std::min(std::abs(span.end - span.start) * pointsPerUnit * 0.5, Style::cornerLimit);
}

double patch(const GrownSpan& span, double pointsPerUnit)
{
    const double half = std::abs(span.end - span.start) / 2;
    const double sign = span.end - span.start < 0 ? -1 : 1;
    // The 3 points are turned into units: at 4 points per unit they are 0.75. For a span from 0 to
    // -1 half the bar is less, so the result is -0.5.
    if (pointsPerUnit > 1)
        return sign * std::min(Style::cornerLimit / pointsPerUnit, half);
    return sign * std::min(half, Style::cornerLimit);
}

bool drawnEndRounded(const ChartBarSegment& segment, double fillOpacity) { return fillOpacity < 1 && !segment.stacked; }

void paint(QPainter& painter, const ChartSeries& item, const QColor& color, const QList<ChartBarSegment>& segments,
           const QHash<QString, ChartBarSlot>& slots, const ChartScales& scales, QSizeF plot,
           const std::optional<FocusRange>& drawn, double base, double progress)
{
    if (item.hidden)
        return;
    switch (item.kind) {
    case ChartSeriesKind::area:
        paintArea(painter, item, color, scales, plot, drawn);
        break;
    case ChartSeriesKind::line:
        paintLine(painter, item, color, placed(item.drawnPoints(drawn), scales));
        break;
    case ChartSeriesKind::band:
        paintBand(painter, item, color, scales, drawn);
        break;
    case ChartSeriesKind::bar:
        // Points per y unit: a plot 200 high over a domain from 0 to 50 gives 4. The domain's
        // bounds must differ.
        paintBars(painter, item, color, segments, slots, scales,
                  plot.height() / (scales.y.domainUpper - scales.y.domainLower), base, progress);
        break;
    // Listed without a default, so the switch names the kinds it leaves to paintReferenceMarks.
    case ChartSeriesKind::refBand:
    case ChartSeriesKind::refLine:
        break;
    }
}

} // namespace SeriesMarks

QPainterPath endRoundedBar(const QRectF& rect, double radius, bool up)
{
    // The radius also stays within half the width and height, so the two arcs cannot cross: a bar
    // 4 wide with radius 3 gets 2.
    const double r = std::max(0.0, std::min({rect.width() / 2, radius, rect.height() / 2}));
    QPainterPath path;
    if (rect.isEmpty())
        return path;
    const double d = 2 * r;
    if (up) {
        path.moveTo(rect.bottomLeft());
        path.lineTo(rect.left(), rect.top() + r);
        // Qt counts angles counterclockwise from three o'clock, so -90 turns clockwise, here from
        // the left side to the top.
        path.arcTo(QRectF(rect.left(), rect.top(), d, d), 180, -90);
        path.lineTo(rect.right() - r, rect.top());
        path.arcTo(QRectF(rect.right() - d, rect.top(), d, d), 90, -90);
        path.lineTo(rect.bottomRight());
    } else {
        path.moveTo(rect.topLeft());
        path.lineTo(rect.topRight());
        path.lineTo(rect.right(), rect.bottom() - r);
        path.arcTo(QRectF(rect.right() - d, rect.bottom() - d, d, d), 0, -90);
        path.lineTo(rect.left() + r, rect.bottom());
        path.arcTo(QRectF(rect.left(), rect.bottom() - d, d, d), 270, -90);
    }
    // Closing draws the last straight edge, which completes the square base when up.
    path.closeSubpath();
    return path;
}

void paintReferenceMarks(QPainter& painter, const ChartSeries& item, const QColor& color, const ChartScales& scales,
                         QSizeF plot)
{
    const auto bounds = item.referenceBounds();
    if (!bounds)
        return;
    const QColor shade = withOpacity(color, item.opacity);
    // A band uses both bounds, a line takes the low one alone and is at least 1 wide. Other kinds
    // draw nothing.
    if (item.kind == ChartSeriesKind::refBand)
        ChartMarks::rectangle(
            painter, QRectF(QPointF(0, scales.y(bounds->high)), QPointF(plot.width(), scales.y(bounds->low))), shade);
    else if (item.kind == ChartSeriesKind::refLine)
        ChartMarks::horizontalRule(painter, scales.y(bounds->low), 0, plot.width(),
                                   {.color = shade, .width = std::max(item.strokeWidth, Style::referenceLineMinWidth)});
}

} // namespace DodiZavudiUI

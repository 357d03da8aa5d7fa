/*
 * Draws the charts' lines, areas, bars and rules, and maps data values to plot points. Lines and
 * areas take one of two ways: sparse points become a monotone cubic path, while points at least as
 * dense as device pixels become one run per pixel column. Those runs go first to the direct blend,
 * then to aliased rectangles or outlines. Changes to the painter's pen, brush, hints or clip are
 * kept between save and restore, so callers find its state as they left it.
 */
#include "DodiZavudiUI/Dashboard/Charts/ChartMarks.h"

#include "DodiZavudiUI/Dashboard/Charts/ColumnBlend.h"
#include "DodiZavudiUI/Dashboard/Charts/PixelColumns.h"

#include <QPainter>

#include <cmath>

namespace DodiZavudiUI {

double LinearScale::operator()(double value) const
{
    const double span = domainUpper - domainLower;
    if (!std::isfinite(value) || !std::isfinite(span) || span == 0)
        return rangeLower;
    return rangeLower + (value - domainLower) / span * (rangeUpper - rangeLower);
}

ChartScales ChartScales::plot(DodiZavudiKit::ChartDomain xDomain, DodiZavudiKit::ChartDomain yDomain, QSizeF plot)
{
    // The painter's y grows downwards, so the y range runs from the height to 0. With a domain of
    // 0 to 10 and a height of 200, the value 2.5 lands at 200 + 0.25 * (0 - 200) = 150.
    return {{xDomain.lower, xDomain.upper, 0, plot.width()}, {yDomain.lower, yDomain.upper, plot.height(), 0}};
}

QPen StrokeStyle::pen() const
{
    QPen pen(color, width, Qt::SolidLine, cap, join);
    pen.setMiterLimit(miterLimit);
    // The width divides each dash length, so a zero width keeps the line solid. Dashes of 4 and 2
    // points at width 2 become 2 and 1.
    if (!dash.isEmpty() && width > 0) {
        // Qt measures dashes in pen widths.
        QList<qreal> pattern;
        for (const qreal length : dash)
            pattern.append(length / width);
        pen.setDashPattern(pattern);
    }
    return pen;
}

namespace ChartMarks {

namespace {

int sign(double value) { return value < 0 ? -1 : 1; }

// Slopes at the inner points after Steffen's method, as curveMonotoneX does.
double innerSlope(QPointF p0, QPointF p1, QPointF p2)
{
    const double h0 = p1.x() - p0.x();
    const double h1 = p2.x() - p1.x();
    const double s0 = h0 != 0 ? (p1.y() - p0.y()) / h0 : (h1 < 0 ? -0.0 : 0.0);
    const double s1 = h1 != 0 ? (p2.y() - p1.y()) / h1 : (h0 < 0 ? -0.0 : 0.0);
    const double p = (s0 * h1 + s1 * h0) / (h0 + h1);
    // Opposite secant signs cancel to 0, which keeps a peak or valley at its point. Like signs
    // give the factor 2 or -2: unit steps with secants 1 and 3 give p = 2, a minimum of 1 and a
    // slope of 2.
    const double slope = (sign(s0) + sign(s1)) * std::min({std::abs(s0), std::abs(s1), 0.5 * std::abs(p)});
    return std::isfinite(slope) ? slope : 0;
}

// Derives an end's slope from the secant to its neighbour and the neighbour's slope: secant 2 and
// inner slope 1 give (6 - 1) / 2 = 2.5. It serves both ends, because swapping the points flips the
// sign of both differences.
double endSlope(QPointF p0, QPointF p1, double inner)
{
    const double h = p1.x() - p0.x();
    return h != 0 ? (3 * (p1.y() - p0.y()) / h - inner) / 2 : inner;
}

void aliasedFill(QPainter& painter, const QBrush& fill)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
}

// Device pixels per point along x, as the painter draws.
double columnsPerPoint(const QPainter& painter)
{
    return painter.device()->devicePixelRatioF() * std::abs(painter.worldTransform().m11());
}

} // namespace

void appendMonotone(QPainterPath& path, const QList<QPointF>& points)
{
    const qsizetype n = points.size();
    if (n < 2)
        return;
    // Two points have no inner point to take a slope from, so a straight line joins them.
    if (n == 2) {
        path.lineTo(points[1]);
        return;
    }
    QList<double> slopes(n);
    for (qsizetype i = 1; i + 1 < n; ++i)
        slopes[i] = innerSlope(points[i - 1], points[i], points[i + 1]);
    // The ends build on their neighbours' slopes, so the inner slopes have to be ready first.
    slopes[0] = endSlope(points[0], points[1], slopes[1]);
    slopes[n - 1] = endSlope(points[n - 1], points[n - 2], slopes[n - 2]);
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const QPointF a = points[i];
        const QPointF b = points[i + 1];
        // Control points sit a third of the step in from each end, along the slope there. From (0,
        // 0) to (3, 6) with slopes of 2 they are (1, 2) and (2, 4).
        const double dx = (b.x() - a.x()) / 3;
        path.cubicTo(a.x() + dx, a.y() + dx * slopes[i], b.x() - dx, b.y() - dx * slopes[i + 1], b.x(), b.y());
    }
}

QPainterPath monotoneCurve(const QList<QPointF>& points)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points.first());
    appendMonotone(path, points);
    return path;
}

void line(QPainter& painter, const QList<QPointF>& points, const StrokeStyle& stroke)
{
    // A lone point is drawn only with a round or square cap, which has an extent of its own.
    if (points.size() < 2 && stroke.cap == Qt::FlatCap)
        return;
    painter.save();
    painter.setPen(stroke.pen());
    painter.setBrush(Qt::NoBrush);
    const double ratio = columnsPerPoint(painter);
    if (points.size() == 1)
        painter.drawPoint(points.first());
    else if (stroke.dash.isEmpty() && PixelColumns::dense(points, ratio))
        columns(painter, PixelColumns::spans(points, ratio, stroke.width / 2), stroke.color); // a dash needs the path
    else
        painter.drawPath(monotoneCurve(points));
    painter.restore();
}

void area(QPainter& painter, const QList<QPointF>& top, const QList<QPointF>& bottom, const QBrush& fill,
          const std::optional<QRectF>& within)
{
    // Top and bottom points pair up by index, so lists of unequal length draw nothing.
    if (top.size() < 2 || bottom.size() != top.size())
        return;
    // Both edges share their x positions, so testing the top decides for the two.
    if (const double ratio = columnsPerPoint(painter); PixelColumns::dense(top, ratio)) {
        QList<QRectF> runs = PixelColumns::between(PixelColumns::spans(top, ratio), PixelColumns::spans(bottom, ratio));
        // Cut to the limit rather than clipped by the painter, which leaves the runs to be written.
        if (within) {
            for (QRectF& run : runs)
                run = run.intersected(*within);
            runs.removeIf([](const QRectF& run) { return run.isEmpty(); });
        }
        columns(painter, runs, fill);
        return;
    }
    QPainterPath path = monotoneCurve(top);
    // The outline returns along the bottom from right to left. Slopes come out the same in
    // descending x, as both differences change sign, and the lineTo gives appendMonotone the
    // current point it needs.
    QList<QPointF> back(bottom.rbegin(), bottom.rend());
    path.lineTo(back.first());
    appendMonotone(path, back);
    path.closeSubpath();
    painter.save();
    if (within)
        painter.setClipRect(*within, Qt::IntersectClip);
    painter.fillPath(path, fill);
    painter.restore();
}

void point(QPainter& painter, QPointF centre, double diameter, const QColor& fill)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(centre, diameter / 2, diameter / 2);
    painter.restore();
}

void bar(QPainter& painter, double x, double width, double y0, double y1, const QColor& fill, double radius)
{
    const QRectF rect(x - width / 2, std::min(y0, y1), width, std::abs(y1 - y0));
    if (rect.height() <= 0 || rect.width() <= 0)
        return;
    // The radius stops at half the shorter side: a bar 10 wide and 4 high with radius 5 gets 2.
    const double r = std::min({radius, rect.width() / 2, rect.height() / 2});
    if (r <= 0) {
        painter.fillRect(rect, fill);
        return;
    }
    QPainterPath path;
    path.addRoundedRect(rect, r, r);
    painter.fillPath(path, fill);
}

void columnRects(QPainter& painter, const QList<QRectF>& runs, const QBrush& fill)
{
    painter.save();
    aliasedFill(painter, fill);
    painter.drawRects(runs);
    painter.restore();
}

void columnOutlines(QPainter& painter, const QList<QRectF>& runs, const QBrush& fill)
{
    painter.save();
    aliasedFill(painter, fill);
    // Corners on whole device pixels, where filled rectangles round their edges to.
    const QTransform device = painter.deviceTransform();
    const QTransform back = device.inverted();
    const auto onDevicePixels = [&](QPolygonF outline) {
        for (QPointF& corner : outline) {
            // Rounds in device space and maps back, because the painter applies its transform
            // again. At a scale of 2, a corner at 3.3 goes to 6.6, rounds to 7 and returns as 3.5.
            const QPointF at = device.map(corner);
            corner = back.map(QPointF(std::round(at.x()), std::round(at.y())));
        }
        return outline;
    };
    const auto [cores, above, below] = PixelColumns::cores(runs);
    for (const QRectF& core : cores)
        painter.drawPolygon(onDevicePixels(QPolygonF(core)));
    for (const QList<QRectF>* pieces : {&above, &below})
        for (const QPolygonF& outline : PixelColumns::outlines(*pieces))
            painter.drawPolygon(onDevicePixels(outline));
    painter.restore();
}

void columns(QPainter& painter, const QList<QRectF>& runs, const QBrush& fill)
{
    // A false answer means nothing was drawn, so the runs are not painted twice below.
    if (ColumnBlend::fill(painter, runs, fill))
        return;
    // A rectangle fills a span per device row, an outline costs per corner: tall runs go as outlines.
    constexpr double tallRows = 8;
    double rows = 0;
    for (const QRectF& run : runs)
        rows += run.height();
    // Compares the mean run height in device rows. At ratio 2, 100 runs of 5 points make 1000 rows
    // against a limit of 800, so they go as outlines.
    const bool tall = rows * painter.device()->devicePixelRatioF() > tallRows * double(runs.size());
    (tall ? columnOutlines : columnRects)(painter, runs, fill);
}

namespace {

// A solid rule with flat ends, on a painter that neither turns nor shears, is its rectangle: filled, it
// covers the same pixels (its ends within a shade), where a pen one device pixel wide goes through the
// cosmetic stroker a pixel at a time, some seventy times as slow.
bool fillsAsRectangle(const QPainter& painter, const StrokeStyle& stroke)
{
    return stroke.width > 0 && stroke.dash.isEmpty() && stroke.cap == Qt::FlatCap &&
           painter.transform().type() <= QTransform::TxScale;
}

void rule(QPainter& painter, const QPointF& from, const QPointF& to, const StrokeStyle& stroke)
{
    if (fillsAsRectangle(painter, stroke)) {
        const double half = stroke.width / 2;
        // The rectangle grows by half the width to each side of the rule: from (0, 10) to (50, 10)
        // at width 2 it spans y 9 to 11. Normalizing allows ends given in either order.
        const QPointF across = from.y() == to.y() ? QPointF(0, half) : QPointF(half, 0);
        painter.fillRect(QRectF(from - across, to + across).normalized(), stroke.color);
        return;
    }
    painter.save();
    painter.setPen(stroke.pen());
    painter.drawLine(from, to);
    painter.restore();
}

} // namespace

void horizontalRule(QPainter& painter, double y, double x0, double x1, const StrokeStyle& stroke)
{
    // Snapping works on plot coordinates and the device's ratio alone, so it meets the pixel grid
    // when the painter's origin lies on a whole device pixel and the painter adds no scale.
    const double at = crisp(y, stroke.width, painter.device()->devicePixelRatioF());
    rule(painter, QPointF(x0, at), QPointF(x1, at), stroke);
}

void verticalRule(QPainter& painter, double x, double y0, double y1, const StrokeStyle& stroke)
{
    const double at = crisp(x, stroke.width, painter.device()->devicePixelRatioF());
    rule(painter, QPointF(at, y0), QPointF(at, y1), stroke);
}

void rectangle(QPainter& painter, const QRectF& rect, const QColor& fill) { painter.fillRect(rect.normalized(), fill); }

double crisp(double position, double width, double devicePixelRatio)
{
    if (!std::isfinite(position) || !(devicePixelRatio > 0))
        return 0;
    const double device = position * devicePixelRatio;
    // A stroke thinner than a device pixel counts as one pixel, which is odd. At ratio 1 and width
    // 1, 10.3 becomes 10.5; at ratio 2 the width is 2 pixels, so 20.6 rounds to 21 and gives 10.5
    // as well.
    const long pixels = std::max(1L, std::lround(width * devicePixelRatio));
    const double snapped = pixels % 2 == 1 ? std::floor(device) + 0.5 : std::round(device);
    return snapped / devicePixelRatio;
}

} // namespace ChartMarks

} // namespace DodiZavudiUI

/*
 * Maps between categories or data points and positions in a chart, for drawing and for pointer
 * lookup. Bar charts split the width into equal bands, and `bar`, `center`, `index` and `span` all
 * build on `band`, so they agree on where a category lies. Charts without bars can spread their
 * points from edge to edge instead. The scatter functions first need the rectangle from `plot`,
 * which `point` and `hit` must share for dots and hits to line up.
 */
#include "DodiZavudiKit/Layout/SportChartGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace DodiZavudiKit {

using Kind = SportChartView::Kind;

bool SportChartGeometry::usesBandCursor(const SportChartView& chart)
{
    // `all_of` is true for an empty list, hence the separate test.
    return !chart.series.isEmpty() && std::all_of(chart.series.begin(), chart.series.end(),
                                                  [](const auto& s) { return s.kind == Kind::bar && s.stacked; });
}

bool SportChartGeometry::usesPointScale(const SportChartView& chart)
{
    return std::none_of(chart.series.begin(), chart.series.end(), [](const auto& s) { return s.kind == Kind::bar; });
}

double SportChartGeometry::band(qint64 count, double width) { return count > 0 ? width / double(count) : 0; }

// A tenth of the band stays free on either side. Five categories in 100 have bands of 20, so bar 1
// starts at 22 and is 16 wide. Widths up to 1 are not rounded, which keeps very thin bars from
// vanishing.
std::pair<double, double> SportChartGeometry::bar(qint64 index, qint64 count, double width)
{
    const double b = band(count, width);
    const double gap = b * categoryGap;
    const double w = b - 2 * gap;
    return {b * double(index) + gap, w > 1 ? std::round(w) : w};
}

double SportChartGeometry::center(qint64 index, qint64 count, double width)
{
    const double b = band(count, width);
    return b * double(index) + b / 2;
}

double SportChartGeometry::pointCenter(qint64 index, qint64 count, double width)
{
    // A single point goes in the middle, which also avoids dividing by zero.
    return count < 2 ? width / 2 : width * double(index) / double(count - 1);
}

std::optional<qint64> SportChartGeometry::index(double x, qint64 count, double width)
{
    // The negated comparisons turn NaN away too. `x == width` is accepted and lands in the last
    // band through the clamp below.
    if (count <= 0 || !(width > 0) || !(x >= 0) || x > width)
        return std::nullopt;
    // Clamped as a double before the integer conversion.
    return qint64(std::min(double(count - 1), std::floor(x / band(count, width))));
}

// Covers bands `from` to `to` inclusive, less `inset` at both ends. With five bands in 100 and an
// inset of 2, bands 1 to 2 give x = 22 and width 36. Indices outside the range are clamped, and a
// `to` before `from` gives the single band `from`.
std::optional<std::pair<double, double>> SportChartGeometry::span(qint64 from, qint64 to, qint64 count, double width,
                                                                  double inset)
{
    if (count <= 0)
        return std::nullopt;
    const double b = band(count, width);
    const qint64 last = count - 1;
    const qint64 lo = std::clamp(from, qint64(0), last);
    const qint64 hi = std::clamp(to, lo, last);
    const double x = inset + b * double(lo);
    const double w = b * double(hi + 1) - inset - x;
    return std::pair(x, w > 0 ? w : 0);
}

QList<SportChartGeometry::Segment> SportChartGeometry::stack(const QList<SportChartView::Series>& series, qint64 index)
{
    QList<Segment> segments;
    double sum = 0;
    for (const SportChartView::Series& s : series) {
        if (s.kind != Kind::bar)
            continue;
        // A missing value still yields a segment of zero height, so each bar series keeps its
        // place: 3, none, 4 become 0–3, 3–3 and 3–7.
        const double v = index >= 0 && index < s.values.size() ? s.values.at(index).value_or(0) : 0;
        segments.append({s.key, sum, sum + v});
        sum += v;
    }
    return segments;
}

QList<WorkoutSeriesGeometry::Tick> SportChartGeometry::ticks(qint64 count, const QList<double>& widths, double width,
                                                             bool pointScale)
{
    QList<double> centers;
    // Starts at 0 without skipping, so a tick's index is also its category index.
    for (qint64 i = 0; i < count && i < widths.size(); ++i)
        centers.append(pointScale ? pointCenter(i, count, width) : center(i, count, width));
    return WorkoutSeriesGeometry::thinTicks(centers, widths, tickGap, 0, width);
}

double SportChartGeometry::cornerRadius(double width, double height)
{
    // Half of each side caps the radius, so a bar 4 high gets 2 rather than 3. The absolute values
    // allow for negative extents.
    return std::max(0.0, std::min({barRadius, std::abs(width) / 2, std::abs(height) / 2}));
}

const double SportScatterGeometry::dotRadius = std::sqrt(36 / std::numbers::pi);

QRectF SportScatterGeometry::plot(QSizeF size)
{
    const double x = margin.leading + yAxisWidth;
    const double width = size.width() - x - margin.trailing;
    const double height = size.height() - margin.top - margin.bottom - xAxisHeight;
    return {x, margin.top, width > 0 ? width : 0, height > 0 ? height : 0};
}

QPointF SportScatterGeometry::point(const SportScatterView::Point& point, const QRectF& plot)
{
    return {plot.left() + point.x * plot.width(), plot.bottom() - point.y * plot.height()};
}

std::optional<qint64> SportScatterGeometry::hit(QPointF location, const QList<SportScatterView::Point>& points,
                                                const QRectF& plot)
{
    std::optional<qint64> best;
    double bestDistance = 0;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF d = point(points[i], plot) - location;
        const double distance = std::hypot(d.x(), d.y());
        // The strict comparison gives the earlier point precedence when two are equally near.
        if (distance <= dotRadius && (!best || distance < bestDistance)) {
            best = qint64(i);
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace DodiZavudiKit

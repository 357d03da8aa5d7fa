/*
 * Maps between a position ratio, points of a drawn route, sample indexes and a slider with 1000
 * steps. The progress list links them: entry i is the ratio at which point i is reached, so
 * drawing and series lookups follow the same ratio. Going from ratio to point interpolates inside
 * a segment, and going back projects a point onto the nearest segment. Slider values pass through
 * whole thousandths.
 */
#include "DodiZavudiKit/Layout/RouteGeometry.h"

#include <algorithm>
#include <cmath>

namespace DodiZavudiKit {

namespace {

using Point = WorkoutRouteView::Point;

// A ratio that is not a number counts as the end.
double clampUnit(double v)
{
    if (std::isnan(v) || v >= 1)
        return 1;
    return v < 0 ? 0 : v;
}

// False for an empty list or one that stays at 0. Such progress cannot place anything, so point
// stays on the first point and sampleIndex looks up ratio 0.
bool reachesPastStart(const QList<double>& progress)
{
    return !progress.isEmpty() && *std::max_element(progress.begin(), progress.end()) > 0;
}

// Thousandths of the slider; clamped as a double first, so no value overflows the integer.
qint64 thousandths(double ratio)
{
    // Unlike in clampUnit, a ratio that is not a number counts as the start here.
    return qint64(std::round(std::clamp(std::isnan(ratio) ? 0 : ratio, 0.0, 1.0) * 1000));
}

} // namespace

void RouteMapState::show(const QString& other)
{
    if (other == workout)
        return;
    workout = other;
    ratio = 0;
}

Point RouteGeometry::point(double ratio, const QList<Point>& points, const QList<double>& progress)
{
    const qsizetype n = points.size();
    if (n == 0)
        return {};
    if (n == 1 || !reachesPastStart(progress))
        return points.first();
    const double t = clampUnit(ratio);
    const qsizetype m = progress.size();
    // Progress may be shorter than the points: a missing segment start reads as 0 and a missing
    // end as 1.
    const auto lo = [&](qsizetype i) { return i < m ? progress[i] : 0.0; };
    const auto hi = [&](qsizetype i) { return i + 1 < m ? progress[i + 1] : 1.0; };
    // The last segment is the fallback when the ratio lies beyond every segment's end.
    qsizetype segment = n - 2;
    for (qsizetype i = 0; i + 1 < n; ++i)
        if (t <= hi(i)) {
            segment = i;
            break;
        }
    // The floor avoids a division by zero where two samples share one progress value. With
    // progress 0, 0.5, 1 and ratio 0.75, segment 1 has span 0.5 and local 0.5, so the result is
    // midway between points 1 and 2.
    const double span = std::max(hi(segment) - lo(segment), 0.0001);
    const double local = std::clamp((t - lo(segment)) / span, 0.0, 1.0);
    const Point& a = points[segment];
    const Point& b = points[segment + 1];
    return {a.x + (b.x - a.x) * local, a.y + (b.y - a.y) * local};
}

double RouteGeometry::ratio(Point nearest, const QList<Point>& points, const QList<double>& progress)
{
    const qsizetype n = points.size();
    if (n < 2)
        return 0;
    const qsizetype m = progress.size();
    std::optional<double> best;
    double bestDistance = 0;
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const Point& a = points[i];
        const double dx = points[i + 1].x - a.x;
        const double dy = points[i + 1].y - a.y;
        const double length = dx * dx + dy * dy;
        // Projects the point onto the segment and clamps to its ends; a segment of zero length
        // uses its start.
        const double u =
            length > 0 ? std::clamp(((nearest.x - a.x) * dx + (nearest.y - a.y) * dy) / length, 0.0, 1.0) : 0;
        const double ex = nearest.x - (a.x + dx * u);
        const double ey = nearest.y - (a.y + dy * u);
        const double distance = ex * ex + ey * ey;
        // On equal distances the earlier segment is kept, which matters where a route crosses or
        // retraces itself.
        if (best && !(distance < bestDistance))
            continue;
        const double lo = i < m ? progress[i] : 0;
        const double hi = i + 1 < m ? progress[i + 1] : lo;
        best = lo + u * (hi - lo);
        bestDistance = distance;
    }
    return best ? clampUnit(*best) : 0;
}

std::optional<qint64> RouteGeometry::sampleIndex(double ratio, const QList<double>& progress)
{
    if (progress.isEmpty())
        return std::nullopt;
    if (progress.size() == 1)
        return 0;
    // The search takes the first sample at or after the ratio, not the nearest: progress 0, 0.4, 1
    // and ratio 0.5 give index 2.
    const double t = reachesPastStart(progress) ? clampUnit(ratio) : 0;
    for (qsizetype i = 0; i < progress.size(); ++i)
        if (t <= progress[i])
            return qint64(i);
    return qint64(progress.size() - 1);
}

std::optional<double> RouteGeometry::seriesX(double ratio, const WorkoutRouteView& route)
{
    if (!route.seriesX)
        return std::nullopt;
    const std::optional<qint64> index = sampleIndex(ratio, route.progress);
    // The series can be shorter than the progress, so the index is checked before at().
    if (!index || *index >= route.seriesX->size())
        return std::nullopt;
    return route.seriesX->at(*index);
}

qint64 RouteGeometry::sliderValue(double ratio) { return thousandths(ratio); }

double RouteGeometry::sliderRatio(double ratio, qint64 steps)
{
    // Steps are clamped before the addition so that the sum cannot overflow. Ratio 0.5 with 3
    // steps gives 503, returned as 0.503.
    const qint64 value =
        std::clamp(thousandths(ratio) + std::clamp(steps, qint64(-1000), qint64(1000)), qint64(0), qint64(1000));
    return double(value) / 1000;
}

double RouteGeometry::sliderRatioAt(double trackX, double width)
{
    const double usable = width - sliderThumb;
    if (!(usable > 0))
        return 0;
    // The thumb's centre travels from half a thumb inside one edge to half a thumb inside the
    // other: at width 212, trackX 106 gives 100 / 200 = 0.5.
    const double r = (trackX - sliderThumb / 2) / usable;
    if (r >= 1)
        return 1;
    return double(thousandths(std::max(r, 0.0))) / 1000;
}

} // namespace DodiZavudiKit

/*
 * Index and range calculations for a series chart, each independent of the others and free of
 * state.
 */
#include "DodiZavudiKit/Layout/WorkoutSeriesGeometry.h"

#include <algorithm>
#include <cmath>

namespace DodiZavudiKit {

QList<WorkoutSeriesGeometry::Tick> WorkoutSeriesGeometry::thinTicks(const QList<double>& coords,
                                                                    const QList<double>& widths, double gap,
                                                                    double start, double end)
{
    const qsizetype n = std::min(coords.size(), widths.size());
    double limit = end;
    QList<Tick> kept;
    // With coordinates 10, 40, 100, widths of 20, a gap of 24 and the range 0 to 100, the last
    // label moves to 90 and sets the limit to 56. The label at 40 ends at 50 and stays, and the
    // one at 10 is dropped. Dropped labels leave the limit alone.
    for (qsizetype i = n - 1; i >= 0; --i) {
        double x = coords[i];
        const double half = widths[i] / 2;
        if (i == n - 1 && x + half - limit > 0)
            x -= x + half - limit;
        if (start <= x - half && x + half <= limit) {
            kept.prepend({qint64(i), x});
            limit = x - half - gap;
        }
    }
    return kept;
}

// Needs `xs` in ascending order. A ratio exactly halfway goes to the left point, and one past the
// end to the last.
std::optional<qint64> WorkoutSeriesGeometry::nearestIndex(double ratio, const QList<double>& xs)
{
    if (xs.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i + 1 < xs.size(); ++i)
        if (ratio <= (xs[i] + xs[i + 1]) / 2)
            return qint64(i);
    return qint64(xs.size() - 1);
}

// The band runs from `from` to the right edge at 1: -0.2 gives 0 to 1, and 1 or more gives none.
std::optional<std::pair<double, double>> WorkoutSeriesGeometry::shadeRange(std::optional<double> from)
{
    if (!from || !std::isfinite(*from))
        return std::nullopt;
    const double lower = std::max(*from, 0.0);
    if (lower >= 1)
        return std::nullopt;
    return std::pair(lower, 1.0);
}

// For 5, none, 7 the runs are {0} and {2}, or {0, 2} when `connectNulls` is set.
QList<QList<qint64>> WorkoutSeriesGeometry::segments(const QList<std::optional<double>>& values, bool connectNulls)
{
    QList<QList<qint64>> runs;
    QList<qint64> run;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (values[i]) {
            run.append(qint64(i));
        } else if (!connectNulls && !run.isEmpty()) {
            runs.append(run);
            run.clear();
        }
    }
    if (!run.isEmpty())
        runs.append(run);
    return runs;
}

} // namespace DodiZavudiKit

/*
 * Splits the day table's width among its columns in two steps that share the same minimums.
 * visibleColumns first drops the metric columns that don't fit, then fittingWidths divides the
 * width among the columns it is given. The second step doesn't check the metric minimum, so it
 * needs the first one's result for the same width.
 */
#include "DodiZavudiUI/Dashboard/Cards/DayTableMetrics.h"

#include <algorithm>
#include <cmath>

namespace DodiZavudiUI::DayTableMetrics {

using Column = DodiZavudiKit::DayTableSection::Column;

namespace {

bool has(const QList<Column>& columns, Kind wanted)
{
    return std::any_of(columns.begin(), columns.end(), [&](const Column& column) { return kind(column) == wanted; });
}

// The share exceeds the minimum only above 800 points: at 1000 the column gets 120, at 500 it gets
// 96.
double workoutsWidth(double available) { return std::max(workoutsShare * available, workoutsMinimum); }

} // namespace

Kind kind(const Column& column)
{
    if (column.key == QStringLiteral("day"))
        return Kind::day;
    if (column.key == DodiZavudiKit::DayTableSection::workoutsKey)
        return Kind::workouts;
    return Kind::metric;
}

QList<Column> visibleColumns(const QList<Column>& columns, double available)
{
    const double day = has(columns, Kind::day) ? dayWidth : 0;
    const double workouts = has(columns, Kind::workouts) ? workoutsWidth(available) : 0;
    // Whole metric columns that fit beside the fixed ones. At 500 points with both fixed columns,
    // 500 - 99.2 - 96 leaves 304.8, room for 5. A width too small for the fixed columns gives 0,
    // not a negative count.
    double budget = std::floor(std::max(available - (workouts + day), 0.0) / metricMinimum);
    QList<Column> shown;
    for (const Column& column : columns) {
        // Day and workouts columns stay however narrow the table is, and use up none of the budget
        // wherever they stand in the order.
        if (kind(column) != Kind::metric) {
            shown.append(column);
        } else if (budget > 0) {
            shown.append(column);
            budget -= 1;
        }
    }
    return shown;
}

QHash<QString, double> fittingWidths(const QList<Column>& columns, double available)
{
    // Negative widths and NaN count as zero.
    const double a = available > 0 ? available : 0;
    const auto metrics = std::count_if(columns.begin(), columns.end(),
                                       [](const Column& column) { return kind(column) == Kind::metric; });
    const double day = has(columns, Kind::day) ? dayWidth : 0;
    double workouts = 0;
    double metric = 0;
    if (metrics > 0) {
        workouts = has(columns, Kind::workouts) ? workoutsWidth(a) : 0;
        // Five metric columns at 500 points get 304.8 / 5 = 60.96 each, so the line is filled
        // exactly.
        metric = std::max((a - day - workouts) / double(metrics), 0.0);
    } else {
        // Without metric columns, workouts takes all that the day column leaves, even if that is
        // below its minimum.
        workouts = std::max(a - day, 0.0);
    }
    QHash<QString, double> widths;
    for (const Column& column : columns) {
        switch (kind(column)) {
        case Kind::day:
            widths.insert(column.key, day);
            break;
        case Kind::workouts:
            widths.insert(column.key, workouts);
            break;
        case Kind::metric:
            widths.insert(column.key, metric);
            break;
        }
    }
    return widths;
}

// Seven rows need 203 points; eight would need 232 and are held at 231.
double rowAreaHeight(qint64 rows) { return std::min(linePitch * double(std::max<qint64>(rows, 0)), rowAreaLimit); }

} // namespace DodiZavudiUI::DayTableMetrics

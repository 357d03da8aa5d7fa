/*
 * Generates a full-size demo workout as two matching views, a route and a line chart. Both loops
 * turn a sample index into a share t from 0 to 1 and derive time, heart rate and position from it.
 * With equal sample counts, entry i of the route and entry i of the series therefore describe the
 * same moment. Everything is computed from fixed formulas, so repeated calls give the same data.
 */
#pragma once

#include "DodiZavudiKit/Models/Training/WorkoutSummaryView.h"

#include <QColor>

#include <cmath>

// One workout as the core would describe it: an hour's run around a loop of the 640 x 280 route
// space, with heart rate and pace lines, readouts along the way and a map area.
namespace WorkoutFixture {

using DodiZavudiKit::WorkoutRouteView;
using DodiZavudiKit::WorkoutSeriesView;

// The last sample lands exactly on 1: with 5 samples, index 1 gives 0.25 and index 4 gives 1. A
// single sample gives 0, which avoids dividing by zero.
inline double share(qsizetype i, qsizetype n) { return n > 1 ? double(i) / double(n - 1) : 0; }
// Stays between 122 and 156, as the wave adds at most 6 either way to a rise from 128 to 150.
inline double heartRate(double t) { return 128 + 22 * t + 6 * std::sin(t * 40); }

inline QString clock(double t)
{
    // One hour is the whole range, rounded to minutes: 0.25 gives 0:15 and 1 gives 1:00.
    const int minutes = int(std::lround(t * 60));
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Expects t from 0 to 1, which keeps the three channels within the range fromRgbF accepts.
inline QString heat(double t) { return QColor::fromRgbF(0.16 + 0.7 * t, 0.5 - 0.2 * t, 0.85 - 0.5 * t).name(); }

inline WorkoutRouteView route(qsizetype samples = 240)
{
    WorkoutRouteView route;
    route.aria = QStringLiteral("Route of the run");
    route.metrics = {{QStringLiteral("hr"), QStringLiteral("Heart rate")},
                      {QStringLiteral("pace"), QStringLiteral("Pace")},
                       {QStringLiteral("plain"), QStringLiteral("Route")}};
    route.defaultMetric = QStringLiteral("hr");
    route.start = QStringLiteral("Start");
    route.end = QStringLiteral("Finish");
    route.position = QStringLiteral("Position");
    route.mapRect = WorkoutRouteView::Rect{0.5205, 0.3504, 0.0004, 0.000175};
    route.mapCredit = QStringLiteral("Map data: demo");
    // The list is optional, so it must be engaged here before the loop appends through it.
    route.seriesX.emplace();
    for (qsizetype i = 0; i < samples; ++i) {
        const double t = share(i, samples);
        const double angle = t * 2 * M_PI;
        // The radius varies by 12 percent, so x stays within 62.4 to 577.6 and y within 33.6 to
        // 246.4, inside the route space. The first and last points meet at 550, 140.
        const double radius = 1 + 0.12 * std::sin(angle * 3);
        route.points.append({320 + 230 * radius * std::cos(angle), 140 + 95 * radius * std::sin(angle)});
        route.progress.append(t);
        route.colors[QStringLiteral("hr")].append(heat(t));
        // The sine is shifted and halved to stay between 0 and 1, as heat needs.
        route.colors[QStringLiteral("pace")].append(heat(0.5 + 0.5 * std::sin(t * 9)));
        route.readouts.append(
            {clock(t), QStringLiteral("%1 km").arg(t * 10.4, 0, 'f', 1),
                                      QStringLiteral("5:46 /km"),
                                                     QStringLiteral("%1 bpm").arg(std::lround(heartRate(t))),
                                                                    std::nullopt, std::nullopt});
        route.seriesX->append(t);
    }
    route.noPoints[QStringLiteral("pace")] = QStringLiteral("No pace was recorded along this route.");
    return route;
}

inline WorkoutSeriesView series(qsizetype samples = 240)
{
    WorkoutSeriesView series;
    series.title = QStringLiteral("Heart rate and pace");
    WorkoutSeriesView::Line hr{QStringLiteral("hr"), QStringLiteral("Heart rate"), QStringLiteral("#d9475a"), {}, true};
    WorkoutSeriesView::Line pace{QStringLiteral("pace"), QStringLiteral("Pace"), QStringLiteral("#2a7fd9"), {}, false};
    for (qsizetype i = 0; i < samples; ++i) {
        const double t = share(i, samples);
        // Maps 100 to 180 bpm onto 0 to 1; the first sample, 128 bpm, becomes 0.35.
        hr.values.append((heartRate(t) - 100) / 80);
        // A stop in the middle leaves a gap in the pace.
        const bool stopped = t > 0.46 && t < 0.5;
        pace.values.append(stopped ? std::nullopt : std::optional(0.45 + 0.08 * std::sin(t * 23)));
        series.points.append({t,
                              clock(t),
                              {{hr.name, hr.color, QStringLiteral("%1 bpm").arg(std::lround(heartRate(t)))},
                                {pace.name, pace.color, QStringLiteral("5:46 /km")}}});
    }
    // The lines are copied into the view, so this has to come after the loop has filled their
    // values.
    series.lines = {hr, pace};
    for (const double x : {0.0, 0.25, 0.5, 0.75, 1.0})
        series.xTicks.append({x, clock(x)});
    series.legend = {{hr.name, hr.color, DodiZavudiKit::ChartMarkKind::line},
                     {pace.name, pace.color, DodiZavudiKit::ChartMarkKind::line}};
    series.decouplingFrom = 0.5;
    return series;
}

} // namespace WorkoutFixture

#pragma once

#include "DodiZavudiKit/Models/Training/WorkoutRouteView.h"

#include <QSizeF>

namespace DodiZavudiKit {

// What one route map remembers: the colour metric, the marker's position and whose route it is.
struct RouteMapState {
    QString metric;
    double ratio = 0;
    QString workout;

    // Another workout restarts the marker at the start and keeps the metric.
    void show(const QString& other);
    bool operator==(const RouteMapState&) const = default;
};

// Between a position ratio (0 the start, 1 the end of the workout), the route's samples, points of
// its 640 x 280 drawing space and the position slider.
struct RouteGeometry {
    static constexpr QSizeF viewSize{640, 280};
    static constexpr double sliderThumb = 12;

    static WorkoutRouteView::Point point(double ratio, const QList<WorkoutRouteView::Point>& points,
                                         const QList<double>& progress);
    static double ratio(WorkoutRouteView::Point nearest, const QList<WorkoutRouteView::Point>& points,
                        const QList<double>& progress);
    static std::optional<qint64> sampleIndex(double ratio, const QList<double>& progress);
    static std::optional<double> seriesX(double ratio, const WorkoutRouteView& route);
    static bool tipFlipsLeft(double markerX) { return markerX / viewSize.width() > 0.62; }
    static qint64 sliderValue(double ratio);
    static double sliderRatio(double ratio, qint64 steps);
    static double sliderRatioAt(double trackX, double width);
};

} // namespace DodiZavudiKit

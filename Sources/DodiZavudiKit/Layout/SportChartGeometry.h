#pragma once

#include "DodiZavudiKit/Layout/WorkoutSeriesGeometry.h"
#include "DodiZavudiKit/Models/Training/SportChartModels.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace DodiZavudiKit {

// Categories, bars, stacks and x labels of a sport chart, in points.
struct SportChartGeometry {
    static constexpr double categoryGap = 0.1;
    static constexpr double tickGap = 24;
    static constexpr double barRadius = 3;

    struct Segment {
        QString key;
        double from = 0;
        double to = 0;
        bool operator==(const Segment&) const = default;
    };

    // The whole band of a category is highlighted: every series is a stacked bar.
    static bool usesBandCursor(const SportChartView& chart);
    // Points sit on the plot's edges rather than in the middle of bands: no series is a bar.
    static bool usesPointScale(const SportChartView& chart);

    static double band(qint64 count, double width);
    // x and width of a bar.
    static std::pair<double, double> bar(qint64 index, qint64 count, double width);
    static double center(qint64 index, qint64 count, double width);
    static double pointCenter(qint64 index, qint64 count, double width);
    static std::optional<qint64> index(double x, qint64 count, double width);
    static std::optional<std::pair<double, double>> span(qint64 from, qint64 to, qint64 count, double width,
                                                         double inset);
    static QList<Segment> stack(const QList<SportChartView::Series>& series, qint64 index);
    static QList<WorkoutSeriesGeometry::Tick> ticks(qint64 count, const QList<double>& widths, double width,
                                                    bool pointScale);
    static double cornerRadius(double width, double height);
};

// The plot of a sport scatter view; data y grows upwards, screen y downwards.
struct SportScatterGeometry {
    struct Margins {
        double top = 0;
        double leading = 0;
        double bottom = 0;
        double trailing = 0;
    };

    static constexpr double yAxisWidth = 44;
    static constexpr Margins margin{6, 8, 2, 8};
    static constexpr double xAxisHeight = 30;
    static const double dotRadius; // a dot of area 36, also the hit radius

    static QRectF plot(QSizeF size);
    static QPointF point(const SportScatterView::Point& point, const QRectF& plot);
    static std::optional<qint64> hit(QPointF location, const QList<SportScatterView::Point>& points,
                                     const QRectF& plot);
};

} // namespace DodiZavudiKit

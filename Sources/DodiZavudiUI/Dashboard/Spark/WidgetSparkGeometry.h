#pragma once

#include <QList>
#include <QPainterPath>
#include <QRectF>

#include <optional>

namespace DodiZavudiUI {

// The canvas spark's shapes in a rectangle: values on the unit scale from the bottom edge up, gaps as
// missing values.
struct WidgetSparkGeometry {
    using Points = QList<std::optional<double>>;

    // A single point sits in the middle; otherwise the points spread edge to edge.
    static QPointF position(qint64 index, double value, qint64 count, const QRectF& rect);
    // Without bridge a gap breaks the line; with bridge the line runs on to the next value.
    static QPainterPath linePath(const Points& points, const QRectF& rect, bool bridge);
    // One closed shape down to the bottom edge per stretch of at least two values.
    static QPainterPath areaPath(const Points& points, const QRectF& rect, bool bridge);
    // One bar per value from the baseline, at least 1 point wide and tall; gaps keep their slot.
    static QList<QRectF> bars(const Points& points, double baseline, const QRectF& rect, double gap);
};

} // namespace DodiZavudiUI

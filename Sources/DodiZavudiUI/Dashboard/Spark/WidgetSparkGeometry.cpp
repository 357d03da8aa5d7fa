/*
 * Computes the paths and rectangles of a spark inside a given rectangle, without painting and
 * without state. Values are clamped to the unit scale and flipped, since y grows downwards. The
 * line and the area share position, so their points coincide, while bars divide the width into
 * equal slots instead.
 */
#include "DodiZavudiUI/Dashboard/Spark/WidgetSparkGeometry.h"

#include <algorithm>
#include <cmath>

namespace DodiZavudiUI {

QPointF WidgetSparkGeometry::position(qint64 index, double value, qint64 count, const QRectF& rect)
{
    // The single-point case also avoids dividing by count - 1 = 0.
    const double x = count == 1 ? rect.center().x() : rect.left() + rect.width() * double(index) / double(count - 1);
    return {x, rect.bottom() - std::clamp(value, 0.0, 1.0) * rect.height()};
}

QPainterPath WidgetSparkGeometry::linePath(const Points& points, const QRectF& rect, bool bridge)
{
    QPainterPath path;
    bool previous = false;
    for (qint64 i = 0; i < points.size(); ++i) {
        if (!points[i]) {
            // With bridge the flag stays set across the gap, so the next value continues the line
            // instead of starting a new one.
            if (!bridge)
                previous = false;
            continue;
        }
        const QPointF at = position(i, *points[i], points.size(), rect);
        if (previous)
            path.lineTo(at);
        else
            path.moveTo(at);
        previous = true;
    }
    return path;
}

QPainterPath WidgetSparkGeometry::areaPath(const Points& points, const QRectF& rect, bool bridge)
{
    QPainterPath path;
    QList<QPointF> stretch;
    const auto close = [&] {
        // A lone value encloses no area and adds nothing.
        if (stretch.size() >= 2) {
            path.moveTo(stretch.first().x(), rect.bottom());
            for (const QPointF& at : std::as_const(stretch))
                path.lineTo(at);
            path.lineTo(stretch.last().x(), rect.bottom());
            path.closeSubpath();
        }
        stretch.clear();
    };
    for (qint64 i = 0; i < points.size(); ++i) {
        if (points[i])
            stretch.append(position(i, *points[i], points.size(), rect));
        else if (!bridge)
            close();
    }
    // The last stretch has no gap after it to close it.
    close();
    return path;
}

QList<QRectF> WidgetSparkGeometry::bars(const Points& points, double baseline, const QRectF& rect, double gap)
{
    QList<QRectF> result;
    if (points.isEmpty())
        return result;
    const double slot = rect.width() / double(points.size());
    const double width = std::max(1.0, slot - gap);
    // Centres the bar in its slot: 10 points across 120 with gap 2 give slot 12, width 10 and
    // inset 1. Slots narrower than 1 make the inset negative, so neighbouring bars overlap.
    const double inset = (slot - width) / 2;
    const double baseY = rect.bottom() - std::clamp(baseline, 0.0, 1.0) * rect.height();
    for (qint64 i = 0; i < points.size(); ++i) {
        if (!points[i])
            continue;
        const double v = *points[i];
        const double y = rect.bottom() - std::clamp(v, 0.0, 1.0) * rect.height();
        const double height = std::max(1.0, std::abs(baseY - y));
        // With height 40, bottom at 40 and baseline 0.5, value 0.75 fills y 10 to 20 and value
        // 0.25 fills 20 to 30. A value on the baseline gets a bar 1 high above it.
        const double top = baseline <= v ? baseY - height : baseY;
        result.append(QRectF(rect.left() + slot * double(i) + inset, top, width, height));
    }
    return result;
}

} // namespace DodiZavudiUI

/*
 * Builds the charts' easing curve from the two control points in ChartMotion.
 */
#include "DodiZavudiUI/Dashboard/Charts/ChartAnimation.h"

#include "DodiZavudiKit/Chart/ChartMotion.h"

#include <QPointF>

namespace DodiZavudiUI {

QEasingCurve chartEase()
{
    constexpr auto ease = DodiZavudiKit::ChartMotion::ease;
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The segment starts at (0, 0) implicitly and must end at (1, 1) to complete the curve.
    curve.addCubicBezierSegment(QPointF(ease.x1, ease.y1), QPointF(ease.x2, ease.y2), QPointF(1, 1));
    return curve;
}

} // namespace DodiZavudiUI

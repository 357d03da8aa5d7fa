/*
 * Evaluates one shared easing curve, built on the first call and kept for the program's life, so
 * callers may hold the reference.
 */
#include "BramwickUICore/Family/EaseInEaseOut.h"

#include <QEasingCurve>
#include <QPointF>

namespace BramwickUICore {

const QEasingCurve& easeInEaseOutCurve()
{
    static const QEasingCurve curve = [] {
        QEasingCurve bezier(QEasingCurve::BezierSpline);
        bezier.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
        return bezier;
    }();
    return curve;
}

double easeInEaseOut(double progress) { return easeInEaseOutCurve().valueForProgress(progress); }

} // namespace BramwickUICore

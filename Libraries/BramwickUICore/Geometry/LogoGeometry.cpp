/*
 * Builds the logo's stroke from three joined cubic curves.
 */
#include "BramwickUICore/Geometry/LogoGeometry.h"

namespace BramwickUICore {

QPainterPath LogoGeometry::strokePath(const QRectF& rect)
{
    // In a 100 by 80 rectangle a unit is 2: the stroke starts 18 right of and 24 below the corner.
    const qreal u = qMin(rect.width(), rect.height()) / 40;
    auto at = [&](qreal x, qreal y) { return QPointF(rect.left() + x * u, rect.top() + y * u); };
    QPainterPath path(at(9, 12));
    path.cubicTo(at(14, 10), at(16, 21), at(13, 26));
    path.cubicTo(at(11, 29), at(9, 27), at(11, 25));
    path.cubicTo(at(15, 22), at(23, 26), at(31, 19));
    return path;
}

} // namespace BramwickUICore

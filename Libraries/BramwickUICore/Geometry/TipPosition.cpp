/*
 * Places a hover tip beside the pointer.
 */
#include "BramwickUICore/Geometry/TipPosition.h"

namespace BramwickUICore {

QPointF tipPosition(const QSizeF& area, const QPointF& location, qreal width)
{
    qreal x = location.x() + 14;
    if (area.width() - width < x)
        x = area.width() - width;
    // In an area 100 wide, a tip of 120 first gets -20 and then 8.
    if (x < 8)
        x = 8;
    qreal y = location.y() - 70;
    if (y < 8)
        y = 8;
    return {x, y};
}

} // namespace BramwickUICore

/*
 * Scales three fixed recipes by the window's size into glows.
 */
#include "BramwickUICore/Geometry/WashGeometry.h"

#include <algorithm>

namespace BramwickUICore {

QList<WashGeometry::Glow> WashGeometry::glows(const QSizeF& size)
{
    struct Recipe {
        Role role;
        double opacity;
        qreal cx, cy, kx, ky, stop;
    };
    // Centres and radii are fractions of width and height: at 1000 by 500 the accent sits at (880,
    // 0) with radii 580 and 230.
    static constexpr Recipe recipes[] = {
        {Role::accent, 0.32, 0.88, 0, 0.58, 0.46, 0.68},
        {Role::glowB, 0.24, 0.08, 0.88, 0.52, 0.42, 0.70},
        {Role::glowC, 0.12, 0.55, 0.45, 0.44, 0.36, 0.72},
    };
    const qreal w = size.width();
    const qreal h = size.height();
    QList<Glow> result;
    // Radii stay at least 1, even for an empty size.
    for (const Recipe& r : recipes)
        result.append(
            {r.role, r.opacity, QPointF(r.cx * w, r.cy * h), std::max(r.kx * w, 1.0), std::max(r.ky * h, 1.0), r.stop});
    return result;
}

} // namespace BramwickUICore

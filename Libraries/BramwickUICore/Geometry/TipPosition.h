#pragma once

#include <QPointF>
#include <QSizeF>

namespace BramwickUICore {

// Where a hover tip's top-left corner goes: 14 points right of the pointer and 70 above it, kept inside
// the area's right edge and 8 points from its left and top edges (the left edge wins).
QPointF tipPosition(const QSizeF& area, const QPointF& location, qreal width);

} // namespace BramwickUICore

/*
 * Centres a padded column of limited width.
 */
#include "BramwickUICore/Geometry/ReadingColumn.h"

#include <algorithm>

namespace BramwickUICore {

QRectF ReadingColumn::contentRect(const QRectF& container, qreal maxWidth)
{
    // A container of 800 with maxWidth 600 gives 600; one narrower than 56 gives 0.
    const qreal width = std::clamp(container.width() - 2 * sidePadding, 0.0, std::max(maxWidth, 0.0));
    const qreal left = container.left() + (container.width() - width) / 2;
    return {left, container.top(), width, container.height()};
}

} // namespace BramwickUICore

/*
 * Chooses the window's first size and position; the minimum size wins over the visible area, so a
 * 600 wide screen still gets 720.
 */
#include "DodiZavudiKit/Layout/WindowMetrics.h"

#include <algorithm>
#include <cmath>

namespace DodiZavudiKit {

QSizeF WindowMetrics::initialSize(QSizeF visible)
{
    return {std::max(std::min(visible.width() - 40, preferredSize.width()), minimumSize.width()),
            std::max(std::min(visible.height() - 40, preferredSize.height()), minimumSize.height())};
}

QRectF WindowMetrics::centered(QSizeF window, const QRectF& frame)
{
    const double x = frame.x() + std::max((frame.width() - window.width()) / 2, 0.0);
    // A window taller than the frame keeps its top edge visible: 680 in a frame of 600 starts at
    // -80.
    const double y = window.height() <= frame.height() ? frame.y() + (frame.height() - window.height()) / 2
                                                       : frame.y() + frame.height() - window.height();
    return {std::round(x), std::round(y), window.width(), window.height()};
}

} // namespace DodiZavudiKit

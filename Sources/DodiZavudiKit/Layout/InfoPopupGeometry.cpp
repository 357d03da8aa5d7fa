/*
 * Computes where an info popup goes and how much of a button is visible, from plain rectangles and
 * without any stored state.
 */
#include "DodiZavudiKit/Layout/InfoPopupGeometry.h"

#include <algorithm>

namespace DodiZavudiKit {

// A 400 wide window gives 288; from about 489 on, the maximum of 352 applies.
double InfoPopupGeometry::width(QSizeF window) { return std::min(window.width() * windowShare, maxWidth); }

QPointF InfoPopupGeometry::origin(const QRectF& button, QSizeF size, Alignment alignment, QSizeF window)
{
    double x = alignment == Alignment::trailing ? button.right() - size.width() : button.left();
    // The left inset is applied last and so wins: a popup too wide for the window starts at 8 and
    // runs over the right edge.
    x = std::max(std::min(x, window.width() - edgeInset - size.width()), edgeInset);
    double y = button.bottom() + gap;
    // It opens above the button only when it would cross the lower inset. With too little room
    // there as well, it stops at the top inset and may cover the button.
    if (window.height() - edgeInset < y + size.height())
        y = std::max(button.top() - gap - size.height(), edgeInset);
    return {x, y};
}

std::optional<QRectF> InfoPopupGeometry::visibleFrame(const QRectF& frame, const QRectF& clip)
{
    const double left = std::max(frame.left(), clip.left());
    const double top = std::max(frame.top(), clip.top());
    const double right = std::min(frame.right(), clip.right());
    const double bottom = std::min(frame.bottom(), clip.bottom());
    if (right - left <= 0 || bottom - top <= 0)
        return std::nullopt;
    return QRectF(left, top, right - left, bottom - top);
}

} // namespace DodiZavudiKit

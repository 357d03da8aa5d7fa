/*
 * Works out the popup's width and position beside its button, cuts frames to a clip and picks the
 * frame under a point. The functions keep no state and expect their rectangles and points in one
 * shared coordinate space.
 */
#include "DodiZavudiUI/Components/InfoPopupGeometry.h"

#include <algorithm>
#include <cmath>

namespace DodiZavudiUI {

// A window 400 wide gives 288; from about 489 on the limit of 352 holds.
double InfoPopupGeometry::width(QSizeF window) { return std::min(window.width() * windowShare, maxWidth); }

QPointF InfoPopupGeometry::origin(const QRectF& button, QSizeF size, Alignment alignment, QSizeF window)
{
    double x = alignment == Alignment::leading ? button.left() : button.right() - size.width();
    double y = button.bottom() + gap;
    // In a window 600 high, a popup 100 high under a button from 560 to 576 would run from 582 to
    // 682, past 592, so it goes to 560 - 6 - 100 = 454.
    if (y + size.height() > window.height() - edgeInset)
        y = std::max(button.top() - gap - size.height(), edgeInset);
    // The left inset is applied last and wins, so a popup too wide for the window runs over on the
    // right.
    x = std::max(edgeInset, std::min(x, window.width() - edgeInset - size.width()));
    return {x, y};
}

std::optional<QRectF> InfoPopupGeometry::visibleFrame(const QRectF& frame, const QRectF& clip)
{
    const QRectF inside = frame.intersected(clip);
    if (!(inside.width() > 0) || !(inside.height() > 0))
        return std::nullopt;
    return inside;
}

std::optional<QUuid> InfoPopupGeometry::hit(QPointF point, const QList<QPair<QUuid, QRectF>>& frames)
{
    std::optional<QUuid> best;
    double nearest = 0;
    for (const auto& [id, frame] : frames) {
        const QRectF f = frame.normalized();
        if (point.x() < f.left() || point.x() > f.right() || point.y() < f.top() || point.y() > f.bottom())
            continue;
        const QPointF d = f.center() - point;
        const double distance = std::hypot(d.x(), d.y());
        if (!best || distance < nearest) {
            best = id;
            nearest = distance;
        }
    }
    return best;
}

} // namespace DodiZavudiUI

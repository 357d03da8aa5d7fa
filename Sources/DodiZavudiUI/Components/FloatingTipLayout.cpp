/*
 * Moves the anchor into viewport coordinates, lets FloatingTipPlacement choose the origin there
 * and shifts it back.
 */
#include "DodiZavudiUI/Components/FloatingTipLayout.h"

#include "DodiZavudiKit/Chart/FloatingTips.h"

#include <algorithm>

namespace DodiZavudiUI {

QSizeF FloatingTipLayout::size(std::optional<double> proposedWidth, std::optional<double> proposedHeight)
{
    return {proposedWidth.value_or(10), proposedHeight.value_or(10)};
}

QPointF FloatingTipLayout::place(QSizeF tip, const QRectF& bounds) const
{
    const double inset = std::clamp(topInset, 0.0, std::max(viewport.height(), 0.0));
    QPointF shift;
    QSizeF space = bounds.size();
    // Without a usable viewport the shift stays zero and the bounds serve as the space.
    if (viewport.width() > 0 && viewport.height() > inset) {
        // With offset 200 and inset 50, anchor y 10 becomes 160.
        shift = QPointF(offset.x(), offset.y() - inset);
        space = QSizeF(viewport.width(), viewport.height() - inset);
    }
    const QPointF origin = DodiZavudiKit::FloatingTipPlacement::origin(anchor.translated(shift), tip, space);
    return bounds.topLeft() + origin - shift;
}

} // namespace DodiZavudiUI

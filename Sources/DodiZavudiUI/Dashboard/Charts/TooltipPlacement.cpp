/*
 * Fits the kit's tooltip placement to a host rectangle: the kit computes an origin from the host's
 * size alone, and the host's top-left corner is added back to it.
 */
#include "DodiZavudiUI/Dashboard/Charts/TooltipPlacement.h"

#include "DodiZavudiKit/Chart/ChartTooltipPlacement.h"

namespace DodiZavudiUI {

QSizeF TooltipPlacement::size(std::optional<double> proposedWidth, std::optional<double> proposedHeight)
{
    return {proposedWidth.value_or(10), proposedHeight.value_or(10)};
}

QRectF TooltipPlacement::place(QSizeF tip, const QRectF& bounds) const
{
    const QPointF origin = DodiZavudiKit::ChartTooltipPlacement::origin(anchorX, pointerY, tip, bounds.size());
    return {bounds.topLeft() + origin, tip};
}

} // namespace DodiZavudiUI

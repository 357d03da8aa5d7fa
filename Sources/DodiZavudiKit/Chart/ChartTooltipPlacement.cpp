#include "DodiZavudiKit/Chart/ChartTooltipPlacement.h"

#include <algorithm>

namespace DodiZavudiKit {

namespace {

double placed(double anchor, double length, double bound)
{
    const double after = anchor + ChartTooltipPlacement::offset;
    if (bound < after + length)
        return std::max(anchor - ChartTooltipPlacement::offset - length, 0.0);
    return after;
}

} // namespace

QPointF ChartTooltipPlacement::origin(double anchorX, double pointerY, QSizeF size, QSizeF bounds)
{
    return {placed(anchorX, size.width(), bounds.width()), placed(pointerY, size.height(), bounds.height())};
}

} // namespace DodiZavudiKit

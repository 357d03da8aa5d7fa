/*
 * Derives the window's height from its measured content and decides whether the window is to be
 * centred, resized or left alone.
 */
#include "DodiZavudiKit/App/Windows/AboutFit.h"

#include <algorithm>
#include <cmath>

namespace DodiZavudiKit {

namespace {

bool isMeasurement(qreal height) { return std::isfinite(height) && height > 0; }

} // namespace

qreal AboutMetrics::contentHeight(qreal measured, qreal visibleHeight)
{
    // On a visible height of 900, a measured 500.2 gives 501 + 24 = 525; on 540 the limit is 500.
    // The minimum height wins over the screen limit.
    if (!isMeasurement(measured))
        return minHeight;
    // 24 points of room below the content, 40 points off the screen's edges.
    return std::max(minHeight, std::min(visibleHeight - 40, std::ceil(measured) + 24));
}

AboutFit::AboutFit(qreal measuredHeight, qreal visibleHeight)
    : contentHeight(AboutMetrics::contentHeight(measuredHeight, visibleHeight)), measured(isMeasurement(measuredHeight))
{
}

AboutFit::Step AboutFit::step(bool visible, bool placed, qreal currentContentHeight) const
{
    if (!visible)
        return Step::none;
    if (!placed)
        return measured ? Step::center : Step::none;
    return currentContentHeight == contentHeight ? Step::none : Step::resize;
}

} // namespace DodiZavudiKit

/*
 * Runs one animation per axis towards the latest target. An unset target means hidden, so the
 * first show after a hide jumps rather than glides from the old place.
 */
#include "DodiZavudiUI/Dashboard/Charts/GlidingTooltip.h"

#include "DodiZavudiKit/Chart/ChartMotion.h"
#include "DodiZavudiKit/Chart/ChartTooltipPlacement.h"
#include "DodiZavudiUI/Dashboard/Charts/ChartAnimation.h"

namespace DodiZavudiUI {

using DodiZavudiKit::ChartMotion;

GlidingTooltip::GlidingTooltip(std::function<void()> repaint, BramwickUI::AnimationClock& clock)
    : m_x(clock), m_y(clock)
{
    m_x.setOnStep(repaint);
    m_y.setOnStep(std::move(repaint));
}

void GlidingTooltip::show(double anchorX, double pointerY, QSizeF tip, QSizeF bounds, bool glides)
{
    const QPointF target = DodiZavudiKit::ChartTooltipPlacement::origin(anchorX, pointerY, tip, bounds);
    // An unchanged target returns early, so repeated pointer events do not restart a glide under
    // way.
    if (m_target == target)
        return;
    const bool first = !m_target;
    m_target = target;
    if (first || !glides) {
        m_x.jumpTo(target.x());
        m_y.jumpTo(target.y());
        return;
    }
    // Glides start from the current value, so a new target midway causes no jump.
    m_x.start(m_x.value(), target.x(), ChartMotion::tooltipGlide, chartEase());
    m_y.start(m_y.value(), target.y(), ChartMotion::tooltipGlide, chartEase());
}

void GlidingTooltip::hide()
{
    m_target.reset();
    m_x.stop();
    m_y.stop();
}

QPointF GlidingTooltip::position() const { return {m_x.value(), m_y.value()}; }

} // namespace DodiZavudiUI

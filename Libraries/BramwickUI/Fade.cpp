/*
 * Moves a value between 0 and 1 on an animation clock and asks the owner widget to repaint as it
 * goes.
 */
#include "BramwickUI/Fade.h"

#include <QWidget>

namespace BramwickUI {

QEasingCurve Fade::easeOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

Fade::Fade(QWidget* owner, std::chrono::milliseconds duration, AnimationClock& clock)
    : QObject(owner), m_owner(owner), m_duration(duration), m_animation(clock)
{
    m_animation.setOnStep([this] { m_owner->update(); });
}

void Fade::jumpTo(bool on)
{
    m_target = on;
    m_animation.jumpTo(on ? 1 : 0);
    m_owner->update();
}

void Fade::setTarget(bool on)
{
    // Repeating the current target leaves a running animation undisturbed.
    if (on == m_target)
        return;
    if (!m_owner->isVisible()) {
        jumpTo(on);
        return;
    }
    m_target = on;
    // Reversing at 0.4 runs from 0.4 down to 0, without a leap to 1 first.
    m_animation.start(m_animation.value(), on ? 1 : 0, m_duration, easeOut());
}

} // namespace BramwickUI

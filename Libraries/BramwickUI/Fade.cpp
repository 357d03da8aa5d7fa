#include "BramwickUI/Fade.h"

#include "Platform/Appearance.h"

#include <QWidget>

namespace BramwickUI {

QEasingCurve Fade::easeOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

Fade::Fade(QWidget* owner, std::chrono::milliseconds duration) : QObject(owner), m_owner(owner)
{
    m_animation.setDuration(int(duration.count()));
    m_animation.setEasingCurve(easeOut());
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_value = value.toReal();
        m_owner->update();
    });
}

void Fade::jumpTo(bool on)
{
    m_animation.stop();
    m_target = on;
    m_value = on ? 1 : 0;
    m_owner->update();
}

void Fade::setTarget(bool on)
{
    if (on == m_target)
        return;
    m_target = on;
    m_animation.stop();
    const qreal end = on ? 1 : 0;
    if (Platform::Appearance::shared().reduceMotion() || m_animation.duration() <= 0 || !m_owner->isVisible()) {
        jumpTo(on);
        return;
    }
    m_animation.setStartValue(m_value);
    m_animation.setEndValue(end);
    m_animation.start();
}

} // namespace BramwickUI

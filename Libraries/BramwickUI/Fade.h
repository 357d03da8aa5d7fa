#pragma once

#include "BramwickUI/AnimationClock.h"

#include <QEasingCurve>
#include <QObject>

#include <chrono>

class QWidget;

namespace BramwickUI {

// A value that moves between 0 and 1 with the kit's ease-out curve on the animation clock and repaints
// its widget on every step; paint code reads value(). With the clock instant, a zero duration or its
// widget hidden, it jumps.
class Fade : public QObject {
    Q_OBJECT

public:
    static QEasingCurve easeOut();

    Fade(QWidget* owner, std::chrono::milliseconds duration, AnimationClock& clock = AnimationClock::shared());

    qreal value() const { return m_animation.value(); }
    bool target() const { return m_target; }
    void setTarget(bool on);
    // Goes to the end at once, without animating.
    void jumpTo(bool on);

private:
    QWidget* m_owner;
    std::chrono::milliseconds m_duration;
    Animation m_animation;
    bool m_target = false;
};

} // namespace BramwickUI

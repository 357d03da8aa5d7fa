#pragma once

#include "BramwickUI/AnimationClock.h"
#include "BramwickUICore/Motion/SpringMath.h"

#include <functional>

namespace BramwickUI {

// A value that follows its target like a spring, stepped by the kit's animation clock. A new target
// keeps the current speed, so a change in mid-flight bends the motion instead of restarting it. With
// the clock instant (tests, reduce motion) it jumps to the target.
class Spring {
public:
    explicit Spring(BramwickUICore::SpringMath spring, AnimationClock& clock = AnimationClock::shared());
    ~Spring();
    Spring(const Spring&) = delete;
    Spring& operator=(const Spring&) = delete;

    void setOnStep(std::function<void()> action) { m_onStep = std::move(action); }
    void setOnSettled(std::function<void()> action) { m_onSettled = std::move(action); }

    // Moves towards the target with this spring's own response and damping, or with another's.
    void setTarget(qreal target);
    void setTarget(qreal target, BramwickUICore::SpringMath spring);
    void jumpTo(qreal value);

    qreal value() const { return m_state.value; }
    qreal target() const { return m_target; }
    bool isMoving() const { return m_ticker.isRunning(); }

private:
    void tick();
    void settle();

    BramwickUICore::SpringMath m_spring;
    AnimationClock& m_clock;
    // Runs while the spring moves; only its steps are used, to read the clock once a frame.
    Animation m_ticker;
    BramwickUICore::SpringMath::State m_state;
    qreal m_target = 0;
    qreal m_distance = 0;
    Platform::Clock::Duration m_last{};
    std::function<void()> m_onStep;
    std::function<void()> m_onSettled;
    QMetaObject::Connection m_instant;
};

} // namespace BramwickUI

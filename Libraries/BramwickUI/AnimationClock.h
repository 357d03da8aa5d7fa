#pragma once

#include "Platform/Clock.h"

#include <QEasingCurve>
#include <QList>
#include <QObject>

#include <chrono>
#include <functional>

namespace BramwickUI {

class Animation;

// The one clock behind every animation of the kit: while any animation runs it steps them from one time
// source, each at its own rate (about once a frame unless it asks for fewer), and it is idle while none
// runs. In instant mode (set by
// tests, and while reduce motion is on) every animation ends as it starts.
class AnimationClock : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds frame{16};

    // On the system clock.
    static AnimationClock& shared();

    explicit AnimationClock(Platform::Clock& clock, QObject* parent = nullptr);
    ~AnimationClock() override;

    bool instant() const { return m_instantForTests || m_reduceMotion; }
    void setInstant(bool instant);
    Platform::Clock::Duration now() const { return m_clock.now(); }

Q_SIGNALS:
    void instantChanged(bool instant);

private:
    friend class Animation;

    void add(Animation* animation);
    void remove(Animation* animation);
    void tick();
    // The next tick at the earliest moment a running animation is due.
    void scheduleTick();
    void updateInstant(bool instantForTests, bool reduceMotion);

    Platform::Clock& m_clock;
    QList<Animation*> m_running;
    Platform::TimerHandle m_frame;
    Platform::Clock::Duration m_frameDue{};
    bool m_instantForTests = false;
    bool m_reduceMotion = false;
};

// A number moving from one value to another over a duration along a curve, stepped by its clock. Paint
// code reads value(); the step action (usually the widget's update) runs after every step and the
// finished action once at the end. In the clock's instant mode it jumps to the end.
class Animation {
public:
    explicit Animation(AnimationClock& clock = AnimationClock::shared());
    ~Animation();
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    void setOnStep(std::function<void()> action) { m_onStep = std::move(action); }
    void setOnFinished(std::function<void()> action) { m_onFinished = std::move(action); }
    // Steps at most this often; slow ambient motion needs far fewer frames than a transition.
    void setFramesPerSecond(int framesPerSecond);

    void start(qreal from, qreal to, std::chrono::milliseconds duration, const QEasingCurve& curve = QEasingCurve());
    // Runs from 0 to 1 again and again until stopped, beginning at `phase`; in instant mode it does not
    // start.
    void startLoop(std::chrono::milliseconds cycle, qreal phase = 0);
    // Stays where it is, without the finished action.
    void stop();
    // Goes to `value` at once and rests there.
    void jumpTo(qreal value);
    // Goes to the end at once, with the finished action.
    void finish();

    bool isRunning() const { return m_running; }
    qreal value() const { return m_value; }
    const AnimationClock& clock() const { return m_clock; }

private:
    friend class AnimationClock;

    void step(Platform::Clock::Duration now);

    AnimationClock& m_clock;
    std::function<void()> m_onStep;
    std::function<void()> m_onFinished;
    QEasingCurve m_curve;
    Platform::Clock::Duration m_started{};
    Platform::Clock::Duration m_interval = AnimationClock::frame;
    Platform::Clock::Duration m_due{};
    std::chrono::milliseconds m_duration{};
    qreal m_from = 0;
    qreal m_to = 0;
    qreal m_value = 0;
    bool m_running = false;
    bool m_loops = false;
};

} // namespace BramwickUI

/*
 * Steps all running animations from one timer. Animation::start() and startLoop() register with
 * the clock, which plans a single tick for the earliest due time; tick() steps what is due and
 * plans the next. Actions called on the way may start, stop or delete animations, so loops over
 * the running list use a copy and check membership again. An animation holds a reference to its
 * clock, and a running one takes itself off the list when destroyed.
 */
#include "BramwickUI/AnimationClock.h"

#include "Platform/Appearance.h"

#include <algorithm>
#include <cmath>

namespace BramwickUI {

AnimationClock& AnimationClock::shared()
{
    // Never destroyed: animations of widgets torn down at exit still reach it.
    static AnimationClock* const clock = new AnimationClock(Platform::Clock::system());
    return *clock;
}

AnimationClock::AnimationClock(Platform::Clock& clock, QObject* parent)
    : QObject(parent), m_clock(clock), m_reduceMotion(Platform::Appearance::shared().reduceMotion())
{
    connect(&Platform::Appearance::shared(), &Platform::Appearance::reduceMotionChanged, this,
            [this](bool reduceMotion) { updateInstant(m_instantForTests, reduceMotion); });
}

AnimationClock::~AnimationClock()
{
    // Marking the animations as stopped keeps their destructors from calling remove() on a clock
    // that is gone.
    m_frame.cancel();
    for (Animation* animation : std::as_const(m_running))
        animation->m_running = false;
}

void AnimationClock::setInstant(bool instant) { updateInstant(instant, m_reduceMotion); }

void AnimationClock::updateInstant(bool instantForTests, bool reduceMotion)
{
    const bool before = instant();
    m_instantForTests = instantForTests;
    m_reduceMotion = reduceMotion;
    // Only the combined mode counts: setInstant(true) while reduce motion is on changes nothing
    // and signals nothing.
    if (before == instant())
        return;
    if (instant()) {
        // What runs ends now, as it would have started in this mode.
        const QList<Animation*> running = m_running;
        for (Animation* animation : running) {
            // An earlier finished action may have deleted this one. The test compares pointers
            // only, so it must come before any access.
            if (!m_running.contains(animation))
                continue;
            // A loop has no end value to jump to, so it halts where it is.
            if (animation->m_loops)
                animation->stop();
            else
                animation->finish();
        }
    }
    Q_EMIT instantChanged(instant());
}

void AnimationClock::add(Animation* animation)
{
    // A restarted animation is already listed; it gets a new due time but no second entry.
    if (!m_running.contains(animation))
        m_running.append(animation);
    animation->m_due = m_clock.now() + animation->m_interval;
    // A tick pending for a 15-per-second loop may be 66 ms away, too late for a transition due in
    // 16 ms, so the earlier one replaces it.
    if (m_frame.isCancelled() || animation->m_due < m_frameDue)
        scheduleTick();
}

void AnimationClock::scheduleTick()
{
    m_frame.cancel();
    if (m_running.isEmpty())
        return;
    Platform::Clock::Duration due = m_running.first()->m_due;
    for (const Animation* animation : std::as_const(m_running))
        due = std::min(due, animation->m_due);
    m_frameDue = due;
    // A due time already past gives a delay of zero, not a negative one.
    m_frame = m_clock.schedule(std::max(due - m_clock.now(), Platform::Clock::Duration(0)), [this] { tick(); });
}

void AnimationClock::remove(Animation* animation)
{
    m_running.removeAll(animation);
    if (m_running.isEmpty())
        m_frame.cancel();
}

void AnimationClock::tick()
{
    m_frame = {};
    const Platform::Clock::Duration now = m_clock.now();
    // An action may start, stop or delete animations: each is stepped only while still running.
    const QList<Animation*> running = m_running;
    for (Animation* animation : running) {
        if (!m_running.contains(animation) || animation->m_due > now)
            continue;
        // Set before the step, since its actions may delete the animation. Counting from now, not
        // from the old due time, means a late tick causes no burst of catching up.
        animation->m_due = now + animation->m_interval;
        animation->step(now);
    }
    // An add() made during the steps may have planned the next tick already.
    if (m_frame.isCancelled())
        scheduleTick();
}

Animation::Animation(AnimationClock& clock) : m_clock(clock) {}

void Animation::setFramesPerSecond(int framesPerSecond)
{
    // At 15 a second the interval is about 66.7 ms; the lower bound of 1 prevents a division by
    // zero.
    m_interval =
        std::chrono::duration_cast<Platform::Clock::Duration>(std::chrono::seconds(1)) / std::max(1, framesPerSecond);
}

Animation::~Animation()
{
    if (m_running)
        m_clock.remove(this);
}

void Animation::start(qreal from, qreal to, std::chrono::milliseconds duration, const QEasingCurve& curve)
{
    m_from = from;
    m_to = to;
    m_curve = curve;
    m_duration = duration;
    m_loops = false;
    // Here both the step and the finished action run before start() returns.
    if (m_clock.instant() || duration.count() <= 0) {
        m_value = from;
        finish();
        return;
    }
    m_started = m_clock.now();
    m_value = from;
    m_running = true;
    m_clock.add(this);
    if (m_onStep)
        m_onStep();
}

void Animation::startLoop(std::chrono::milliseconds cycle, qreal phase)
{
    stop();
    if (m_clock.instant() || cycle.count() <= 0)
        return;
    m_from = 0;
    m_to = 1;
    m_curve = QEasingCurve();
    m_duration = cycle;
    m_loops = true;
    // Moving the start back makes step() continue from the phase: a cycle of 4000 ms at phase 0.25
    // counts as begun 1000 ms ago. No step action runs here, so AmbientLoop calls its own.
    m_started = m_clock.now() - std::chrono::duration_cast<Platform::Clock::Duration>(cycle * phase);
    m_value = phase;
    m_running = true;
    m_clock.add(this);
}

void Animation::stop()
{
    if (!m_running)
        return;
    m_running = false;
    m_clock.remove(this);
}

void Animation::jumpTo(qreal value)
{
    stop();
    m_value = value;
}

void Animation::finish()
{
    // Stopping first lets either action start the animation again without that new run being
    // cancelled.
    stop();
    m_value = m_to;
    if (m_onStep)
        m_onStep();
    if (m_onFinished)
        m_onFinished();
}

void Animation::step(Platform::Clock::Duration now)
{
    const double elapsed = std::chrono::duration<double, std::milli>(now - m_started).count();
    double progress = elapsed / double(m_duration.count());
    if (m_loops) {
        // Keeps only the part within the current cycle: 2.25 cycles become 0.25.
        progress -= std::floor(progress);
    } else if (progress >= 1) {
        finish();
        return;
    }
    m_value = m_from + (m_to - m_from) * m_curve.valueForProgress(std::max(0.0, progress));
    if (m_onStep)
        m_onStep();
}

} // namespace BramwickUI

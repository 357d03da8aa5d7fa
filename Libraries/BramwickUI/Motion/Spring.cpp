#include "BramwickUI/Motion/Spring.h"

#include <chrono>

namespace BramwickUI {

namespace {
// Long enough never to end by itself; the spring stops it once settled.
constexpr std::chrono::hours tickerCycle{1};
} // namespace

Spring::Spring(BramwickUICore::SpringMath spring, AnimationClock& clock)
    : m_spring(spring), m_clock(clock), m_ticker(clock)
{
    m_ticker.setOnStep([this] { tick(); });
    // A clock that turns instant (reduce motion switched on) ends a motion in flight at its target.
    m_instant = QObject::connect(&clock, &AnimationClock::instantChanged, [this](bool instant) {
        // The clock has stopped the ticker already; the state tells that a motion was under way.
        if (instant && (m_state.value != m_target || m_state.velocity != 0))
            settle();
    });
}

Spring::~Spring() { QObject::disconnect(m_instant); }

void Spring::setTarget(qreal target) { setTarget(target, m_spring); }

void Spring::setTarget(qreal target, BramwickUICore::SpringMath spring)
{
    m_spring = spring;
    m_target = target;
    m_distance = target - m_state.value;
    if (m_clock.instant() || (m_state.value == target && m_state.velocity == 0)) {
        settle();
        return;
    }
    if (!m_ticker.isRunning()) {
        m_last = m_clock.now();
        m_ticker.startLoop(tickerCycle);
    }
}

void Spring::jumpTo(qreal value)
{
    m_target = value;
    settle();
}

void Spring::tick()
{
    const Platform::Clock::Duration now = m_clock.now();
    const qreal seconds = std::chrono::duration<qreal>(now - m_last).count();
    m_last = now;
    m_state = m_spring.step(m_state, m_target, seconds);
    if (BramwickUICore::SpringMath::isSettled(m_state, m_target, m_distance)) {
        settle();
        return;
    }
    if (m_onStep)
        m_onStep();
}

void Spring::settle()
{
    m_ticker.stop();
    m_state = {m_target, 0};
    if (m_onStep)
        m_onStep();
    if (m_onSettled)
        m_onSettled();
}

} // namespace BramwickUI

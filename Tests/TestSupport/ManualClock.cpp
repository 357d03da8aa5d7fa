/*
 * Keeps a manual time and an offset from it to the wall clock, so advancing moves both while
 * setting the wall time leaves timers alone. Timers wait in a map sorted by deadline until advance
 * reaches them.
 */
#include "TestSupport/ManualClock.h"

namespace Platform {

// m_now is declared first and is already one hour: a start of 12:00 stores 11:00 as the wall time
// at zero.
ManualClock::ManualClock(QDateTime start)
    : m_wallAtZero(start.addMSecs(-std::chrono::duration_cast<std::chrono::milliseconds>(m_now).count()))
{
}

QDateTime ManualClock::currentDateTime() const
{
    return m_wallAtZero.addMSecs(std::chrono::duration_cast<std::chrono::milliseconds>(m_now).count());
}

TimerHandle ManualClock::schedule(Duration delay, std::function<void()> action)
{
    auto state = std::make_shared<TimerState>();
    // A negative delay counts as zero; equal deadlines keep the order they were scheduled in.
    m_timers.emplace(m_now + std::max(delay, Duration::zero()), Entry{state, std::move(action)});
    return TimerHandle(state);
}

void ManualClock::advance(Duration by)
{
    const Duration target = m_now + by;
    while (!m_timers.empty() && m_timers.begin()->first <= target) {
        // Taken out before it runs, so the action may schedule timers, which also fire if due by
        // target.
        auto node = m_timers.extract(m_timers.begin());
        // An action may itself call advance, so the time must not step back.
        m_now = std::max(m_now, node.key());
        Entry& entry = node.mapped();
        if (entry.state->done)
            continue;
        entry.state->done = true;
        entry.action();
    }
    m_now = std::max(m_now, target);
}

void ManualClock::setCurrentDateTime(const QDateTime& wall)
{
    m_wallAtZero = wall.addMSecs(-std::chrono::duration_cast<std::chrono::milliseconds>(m_now).count());
}

int ManualClock::pendingTimers() const
{
    return int(std::count_if(m_timers.begin(), m_timers.end(), [](const auto& t) { return !t.second.state->done; }));
}

std::optional<Clock::Duration> ManualClock::nextDeadline() const
{
    for (const auto& [deadline, entry] : m_timers)
        if (!entry.state->done)
            return deadline;
    return std::nullopt;
}

} // namespace Platform

#pragma once

#include <QDateTime>

#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace Platform {

// What a clock and the handles of one scheduled action share. `release` gives the clock's timer back
// at once, so a cancelled action holds no timer and none of what it captured.
struct TimerState {
    bool done = false;
    std::function<void()> release;
};

// A scheduled action; cancelling it keeps it from running and frees its timer.
class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::shared_ptr<TimerState> state) : m_state(std::move(state)) {}

    void cancel() const
    {
        if (!m_state || m_state->done)
            return;
        m_state->done = true;
        if (auto release = std::exchange(m_state->release, nullptr))
            release();
    }
    bool isCancelled() const { return !m_state || m_state->done; }

private:
    std::shared_ptr<TimerState> m_state;
};

// Time as the app sees it: a continuous clock that keeps counting while the computer sleeps, the wall
// clock, and one-shot timers. Everything runs on the GUI thread; tests drive a clock of their own by hand.
class Clock {
public:
    using Duration = std::chrono::nanoseconds;

    virtual ~Clock() = default;

    virtual Duration now() const = 0;
    virtual QDateTime currentDateTime() const = 0;
    virtual TimerHandle schedule(Duration delay, std::function<void()> action) = 0;

    static Clock& system();
};

// `co_await sleepFor(clock, 2s);` resumes after the delay on the clock's timer.
struct SleepAwaiter {
    Clock& clock;
    Clock::Duration delay;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        clock.schedule(delay, [handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}
};

inline SleepAwaiter sleepFor(Clock& clock, Clock::Duration delay) { return {clock, delay}; }

// CLOCK_BOOTTIME, with its timers in one deadline-ordered queue behind a single event-loop timer:
// scheduling and cancelling a timer (a time limit per core call) touch no event-loop bookkeeping, and a
// cancelled timer's action is freed at once. Deadlines run on the monotonic clock, as Qt's timers do.
class SystemClock final : public Clock {
public:
    SystemClock();
    ~SystemClock() override;
    SystemClock(const SystemClock&) = delete;
    SystemClock& operator=(const SystemClock&) = delete;

    Duration now() const override;
    QDateTime currentDateTime() const override;
    TimerHandle schedule(Duration delay, std::function<void()> action) override;

    // Scheduled and neither fired nor cancelled.
    int pendingTimers() const;

private:
    class Queue;
    std::unique_ptr<Queue> m_queue;
};

} // namespace Platform

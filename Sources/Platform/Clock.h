#pragma once

#include <QDateTime>

#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>

namespace Platform {

// A scheduled action; cancelling it (or dropping every copy of the clock's side) keeps it from running.
class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::shared_ptr<bool> cancelled) : m_cancelled(std::move(cancelled)) {}

    void cancel() const
    {
        if (m_cancelled)
            *m_cancelled = true;
    }
    bool isCancelled() const { return !m_cancelled || *m_cancelled; }

private:
    std::shared_ptr<bool> m_cancelled;
};

// Time as the app sees it: a continuous clock that keeps counting while the computer sleeps, the wall
// clock, and one-shot timers. Everything runs on the GUI thread; tests drive a ManualClock by hand.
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

// CLOCK_BOOTTIME with QTimer-driven timers.
class SystemClock final : public Clock {
public:
    Duration now() const override;
    QDateTime currentDateTime() const override;
    TimerHandle schedule(Duration delay, std::function<void()> action) override;
};

} // namespace Platform

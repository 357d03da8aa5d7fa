#pragma once

#include "Platform/Clock.h"

#include <optional>

#include <map>

namespace Platform {

// A clock that moves only when told to; due timers fire in deadline order, each with the clock set to
// its deadline, so code under test sees the same times it would see for real.
class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC));

    Duration now() const override { return m_now; }
    QDateTime currentDateTime() const override;
    TimerHandle schedule(Duration delay, std::function<void()> action) override;

    void advance(Duration by);
    void setCurrentDateTime(const QDateTime& wall);
    int pendingTimers() const;
    std::optional<Duration> nextDeadline() const;

private:
    struct Entry {
        std::shared_ptr<TimerState> state;
        std::function<void()> action;
    };

    Duration m_now{std::chrono::hours(1)};
    QDateTime m_wallAtZero;
    std::multimap<Duration, Entry> m_timers;
};

} // namespace Platform

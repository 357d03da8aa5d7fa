#pragma once

#include <QFile>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <unistd.h>

namespace TestSupport {

// Watches the event loop while it runs: the longest gap between the ticks of a 10 ms timer, and the
// largest resident size of the process. A gap leaves out the time the thread waited for a processor: a
// loaded machine adds that, not the loop.
class LoopWatch {
public:
    LoopWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { tick(); });
        m_timer.start(10);
    }
    std::chrono::milliseconds longestGap() const { return m_longestGap; }
    qint64 largestResidentBytes() const { return m_largestResident; }

    static qint64 residentBytes()
    {
        QFile status(QStringLiteral("/proc/self/statm"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        return status.readAll().split(' ').value(1).toLongLong() * ::sysconf(_SC_PAGESIZE);
    }

private:
    // How long this thread has waited runnable for a processor; zero where the kernel does not say.
    static std::chrono::nanoseconds waitedForProcessor()
    {
        QFile stats(QStringLiteral("/proc/thread-self/schedstat"));
        if (!stats.open(QIODevice::ReadOnly))
            return {};
        return std::chrono::nanoseconds(stats.readAll().split(' ').value(1).toLongLong());
    }

    void tick()
    {
        const auto now = std::chrono::steady_clock::now();
        const std::chrono::nanoseconds waited = waitedForProcessor();
        const auto gap = (now - m_last) - (waited - m_waited);
        m_longestGap = std::max(m_longestGap, std::chrono::duration_cast<std::chrono::milliseconds>(gap));
        m_last = now;
        m_waited = waited;
        m_largestResident = std::max(m_largestResident, residentBytes());
    }

    QTimer m_timer;
    std::chrono::steady_clock::time_point m_last = std::chrono::steady_clock::now();
    std::chrono::nanoseconds m_waited = waitedForProcessor();
    std::chrono::milliseconds m_longestGap{0};
    qint64 m_largestResident = 0;
};

} // namespace TestSupport

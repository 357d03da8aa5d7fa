#include "Platform/Clock.h"

#include <QCoreApplication>
#include <QTimer>

#include <time.h>

namespace Platform {

Clock& Clock::system()
{
    static SystemClock clock;
    return clock;
}

Clock::Duration SystemClock::now() const
{
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

QDateTime SystemClock::currentDateTime() const { return QDateTime::currentDateTimeUtc(); }

TimerHandle SystemClock::schedule(Duration delay, std::function<void()> action)
{
    auto cancelled = std::make_shared<bool>(false);
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(std::max(delay, Duration::zero()));
    QTimer::singleShot(ms, Qt::PreciseTimer, QCoreApplication::instance(),
                       [cancelled, action = std::move(action)] {
                           if (!*cancelled) {
                               *cancelled = true;
                               action();
                           }
                       });
    return TimerHandle(cancelled);
}

} // namespace Platform

#include "Platform/Clock.h"

#include <QCoreApplication>
#include <QPointer>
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
    auto state = std::make_shared<TimerState>();
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(std::chrono::ceil<std::chrono::milliseconds>(std::max(delay, Duration::zero())));
    QObject::connect(timer, &QTimer::timeout, timer, [state, timer, action = std::move(action)] {
        timer->deleteLater();
        if (state->done)
            return;
        state->done = true;
        state->release = nullptr;
        action();
    });
    // Cancelling deletes the timer: it leaves the event loop's bookkeeping and frees the action.
    state->release = [timer = QPointer<QTimer>(timer)] { delete timer.data(); };
    timer->start();
    return TimerHandle(state);
}

} // namespace Platform

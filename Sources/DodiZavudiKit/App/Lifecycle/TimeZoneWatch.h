#pragma once

#include "Platform/Clock.h"

#include <QMetaObject>
#include <QObject>

#include <chrono>
#include <functional>

namespace Platform {
class TimeZoneSource;
}

namespace DodiZavudiKit {

// Calls its handler once the system's time-zone changes have settled: a burst of changes within the
// debounce interval gives a single call.
class TimeZoneWatch : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds defaultDebounce{2};

    TimeZoneWatch(Platform::TimeZoneSource& center, Platform::Clock& clock, Platform::Clock::Duration debounce,
                  std::function<void()> onChange, QObject* parent = nullptr);
    ~TimeZoneWatch() override;

private:
    void schedule();

    Platform::Clock& m_clock;
    Platform::Clock::Duration m_debounce;
    std::function<void()> m_onChange;
    Platform::TimerHandle m_pending;
    QMetaObject::Connection m_observer;
};

} // namespace DodiZavudiKit

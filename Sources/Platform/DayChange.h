#pragma once

#include "Platform/Clock.h"

#include <QObject>

namespace Platform {

class SleepWake;
class TimeZoneSource;

// Tells when the local calendar day changed: a timer to the next local midnight, armed again when it
// fires, when the time zone changes and after a wake (the wall clock may have jumped meanwhile).
class DayChange : public QObject {
    Q_OBJECT

public:
    DayChange(Clock& clock, TimeZoneSource& zones, SleepWake& wake, QObject* parent = nullptr);

    static DayChange& system();

Q_SIGNALS:
    void dayChanged();

private:
    void arm();
    void check();

    Clock& m_clock;
    TimerHandle m_timer;
    QDate m_day;
};

} // namespace Platform

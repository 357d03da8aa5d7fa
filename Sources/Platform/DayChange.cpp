/*
 * Compares the local calendar date with the last one seen and signals a difference; the timer, a
 * zone change and a wake all lead to the same check, which arms the next timer whatever it finds.
 */
#include "Platform/DayChange.h"

#include "Platform/SleepWake.h"
#include "Platform/TimeZoneSource.h"

#include <QDateTime>

namespace Platform {

DayChange::DayChange(Clock& clock, TimeZoneSource& zones, SleepWake& wake, QObject* parent)
    : QObject(parent), m_clock(clock), m_day(clock.currentDateTime().toLocalTime().date())
{
    connect(&zones, &TimeZoneSource::changed, this, &DayChange::check);
    connect(&wake, &SleepWake::didWake, this, &DayChange::check);
    arm();
}

DayChange& DayChange::system()
{
    static DayChange change(Clock::system(), TimeZoneSource::system(), SleepWake::system());
    return change;
}

void DayChange::arm()
{
    const QDateTime now = m_clock.currentDateTime().toLocalTime();
    // At 23:59:59.000 the distance is 1000 ms, so the timer runs 1050 ms.
    const QDateTime midnight = QDateTime(now.date().addDays(1), QTime(0, 0)).toLocalTime();
    // A moment past midnight, so the new day has surely begun when the timer fires.
    const qint64 ms = std::max<qint64>(now.msecsTo(midnight), 0) + 50;
    m_timer.cancel();
    m_timer = m_clock.schedule(std::chrono::milliseconds(ms), [this] { check(); });
}

void DayChange::check()
{
    const QDate today = m_clock.currentDateTime().toLocalTime().date();
    if (today != m_day) {
        // Stored before the signal, so a check run from within a slot finds no difference.
        m_day = today;
        Q_EMIT dayChanged();
    }
    arm();
}

} // namespace Platform

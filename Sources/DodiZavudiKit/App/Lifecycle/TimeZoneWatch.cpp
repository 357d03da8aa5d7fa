/*
 * Turns a burst of time-zone signals into one handler call: each signal cancels the pending timer
 * and starts a new one, so the handler runs only after a full quiet debounce interval.
 */
#include "DodiZavudiKit/App/Lifecycle/TimeZoneWatch.h"

#include "Platform/TimeZoneSource.h"

#include <QPointer>

namespace DodiZavudiKit {

TimeZoneWatch::TimeZoneWatch(Platform::TimeZoneSource& center, Platform::Clock& clock,
                             Platform::Clock::Duration debounce, std::function<void()> onChange, QObject* parent)
    : QObject(parent), m_clock(clock), m_debounce(debounce), m_onChange(std::move(onChange))
{
    // A change posted on another thread is queued to the watch's own thread.
    m_observer = connect(&center, &Platform::TimeZoneSource::changed, this, &TimeZoneWatch::schedule);
}

TimeZoneWatch::~TimeZoneWatch()
{
    m_pending.cancel();
    disconnect(m_observer);
}

void TimeZoneWatch::schedule()
{
    m_pending.cancel();
    const QPointer<TimeZoneWatch> self(this);
    // The guarded pointer makes a callback that outlives the watch return without touching it.
    m_pending = m_clock.schedule(m_debounce, [self] {
        if (!self)
            return;
        self->m_pending = {};
        self->m_onChange();
    });
}

} // namespace DodiZavudiKit

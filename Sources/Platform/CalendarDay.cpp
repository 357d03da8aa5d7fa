/*
 * Counts back in calendar dates rather than in seconds, so clock changes do not shift the day;
 * 86400 seconds serve only when the next day's start is invalid.
 */
#include "Platform/CalendarDay.h"

namespace Platform {

DateInterval calendarDay(const QDateTime& now, const QTimeZone& zone, int daysBack)
{
    const QDate today = now.toTimeZone(zone).date();
    const QDate first = today.addDays(-daysBack);
    const QDateTime start = first.isValid() ? first.startOfDay(zone) : today.startOfDay(zone);
    const QDateTime next = start.toTimeZone(zone).date().addDays(1).startOfDay(zone);
    return {start, next.isValid() ? next : start.addSecs(86400)};
}

} // namespace Platform

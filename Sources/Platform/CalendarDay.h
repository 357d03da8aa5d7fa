#pragma once

#include <QDateTime>
#include <QTimeZone>

namespace Platform {

// A half-open span of time [start, end).
struct DateInterval {
    QDateTime start;
    QDateTime end;

    qint64 seconds() const { return start.secsTo(end); }
    bool operator==(const DateInterval&) const = default;
};

// The local calendar day `daysBack` days before the one holding `now` in `zone`: from its midnight to the
// next, so 23 or 25 hours long on a daylight-saving change.
DateInterval calendarDay(const QDateTime& now, const QTimeZone& zone, int daysBack);

} // namespace Platform

/*
 * Builds zones and date-times for tests; utc() goes through local() with Qt's UTC zone, so both
 * take the same arguments and default to midnight.
 */
#pragma once

#include <QDateTime>
#include <QTimeZone>

namespace HealthTestZones {

inline QTimeZone berlin() { return QTimeZone("Europe/Berlin"); }
inline QTimeZone stJohns() { return QTimeZone("America/St_Johns"); }

inline QDateTime local(const QTimeZone& zone, int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), zone);
}

inline QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return local(QTimeZone::utc(), y, mo, d, h, mi, s);
}

} // namespace HealthTestZones

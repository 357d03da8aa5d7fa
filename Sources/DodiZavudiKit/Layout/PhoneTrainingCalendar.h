#pragma once

#include "DodiZavudiKit/Models/Chart/HeatmapView.h"

#include <QDateTime>
#include <QTimeZone>

namespace DodiZavudiKit {

// The phone's training calendar: the level of each day, its span and its days ("yyyy-MM-dd" texts,
// which sort in date order).
struct PhoneTrainingCalendar {
    struct Bounds {
        QString first;
        QString last;
        bool operator==(const Bounds&) const = default;
    };

    // The heat map's levels above 0, at most 4, and 2 for a workout day without one; days with
    // neither stay out.
    static QHash<QString, qint64> levels(const QList<QList<std::optional<HeatmapCell>>>& weeks,
                                         const QList<QString>& workoutDays);
    // From the earliest day not after today up to today; nothing when every day is later.
    static std::optional<Bounds> bounds(const QList<QString>& days, const QString& today);
    // The `count` days up to and including `day`, oldest first, in the Gregorian calendar; none for
    // a count of 0 or less or a day that does not read as a date.
    static QList<QString> days(const QString& endingAt, qint64 count);
    // The day of `date` in that time zone.
    static QString today(const QDateTime& date, const QTimeZone& timeZone);
};

} // namespace DodiZavudiKit

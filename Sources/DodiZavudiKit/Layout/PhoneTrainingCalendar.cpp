/*
 * Turns heat map cells, workout days and a moment in time into day texts and levels for a
 * calendar. Each function works only from its arguments, so there is no shared state and no order
 * of calls. What links them is the text form of a day, which serves both as hash key and, compared
 * as a plain string, as date order.
 */
#include "DodiZavudiKit/Layout/PhoneTrainingCalendar.h"

#include <algorithm>

namespace DodiZavudiKit {

namespace {

// Zero padding is what makes texts sort by date for years 0 to 9999: 5 March 2024 gives
// "2024-03-05", which sorts before "2024-10-01".
QString dayText(const QDate& date)
{
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

} // namespace

QHash<QString, qint64> PhoneTrainingCalendar::levels(const QList<QList<std::optional<HeatmapCell>>>& weeks,
                                                     const QList<QString>& workoutDays)
{
    QHash<QString, qint64> map;
    for (const QList<std::optional<HeatmapCell>>& week : weeks)
        for (const std::optional<HeatmapCell>& cell : week)
            if (cell && cell->level > 0)
                map.insert(cell->day, std::min<qint64>(cell->level, 4));
    // Runs after the cells, so a workout cannot replace a heat map level: a day at level 1 stays
    // at 1.
    for (const QString& day : workoutDays)
        if (!map.contains(day))
            map.insert(day, 2);
    return map;
}

std::optional<PhoneTrainingCalendar::Bounds> PhoneTrainingCalendar::bounds(const QList<QString>& days,
                                                                           const QString& today)
{
    std::optional<QString> earliest;
    for (const QString& day : days)
        if (day <= today && (!earliest || day < *earliest))
            earliest = day;
    if (!earliest)
        return std::nullopt;
    return Bounds{*earliest, today};
}

QList<QString> PhoneTrainingCalendar::days(const QString& endingAt, qint64 count)
{
    QList<int> numbers;
    for (const QString& piece : endingAt.split(u'-', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int number = piece.toInt(&ok);
        if (ok)
            numbers.append(number);
    }
    QList<QString> result;
    if (numbers.size() != 3 || count <= 0)
        return result;
    const QDate last(numbers[0], numbers[1], numbers[2]);
    if (!last.isValid())
        return result;
    // Counting down puts the oldest day first: a count of 3 ending at 2024-03-01 gives 2024-02-28,
    // 2024-02-29 and 2024-03-01.
    for (qint64 back = count - 1; back >= 0; --back) {
        const QDate date = last.addDays(-back);
        if (date.isValid())
            result.append(dayText(date));
    }
    return result;
}

QString PhoneTrainingCalendar::today(const QDateTime& date, const QTimeZone& timeZone)
{
    // The zone is applied before the date is taken, as 23:30 UTC is already the next day at UTC+1.
    return dayText(date.toTimeZone(timeZone).date());
}

} // namespace DodiZavudiKit

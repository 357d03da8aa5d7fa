/*
 * Turns instants into local day texts and back, and works out which days a sample touches, how
 * days group into runs and which time span to read for them. Day texts are zero-padded, so plain
 * string comparison orders them by date, and the sorting, ranges and minimum searches here rest on
 * that. Steps from day to day go through `adding`, which hands back its input when no other day
 * can be computed.
 */
#include "DodiZavudiKit/HealthImport/HealthDayPlan.h"

#include "DodiZavudiKit/HealthImport/HealthKitCatalog.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

QString HealthDayPlan::day(const QDateTime& instant) const
{
    const QDate local = instant.toTimeZone(m_timeZone).date();
    return QString::asprintf("%04d-%02d-%02d", local.year(), local.month(), local.day());
}

std::optional<QDateTime> HealthDayPlan::start(const QString& day) const
{
    const QStringList parts = day.split(u'-', Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return std::nullopt;
    int numbers[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    // startOfDay gives the first moment that exists, which need not be 00:00 where a clock change
    // skips midnight.
    const QDateTime first = QDate(numbers[0], numbers[1], numbers[2]).startOfDay(m_timeZone);
    if (!first.isValid())
        return std::nullopt;
    return first;
}

QString HealthDayPlan::adding(int days, const QString& day) const
{
    const std::optional<QDateTime> first = start(day);
    if (!first)
        return day;
    const QDateTime moved = first->addDays(days);
    return moved.isValid() ? this->day(moved) : day;
}

QStringList HealthDayPlan::daysBack(const QString& from, int count) const
{
    QStringList result;
    // Newest first, with `from` itself as the first item; a count of zero or less gives an empty
    // list.
    for (int k = 0; k < count; ++k)
        result.append(adding(-k, from));
    return result;
}

QSet<QString> HealthDayPlan::range(const QString& first, const QString& last) const
{
    QSet<QString> result;
    if (last != first && last < first)
        return result;
    QString current = first;
    while (current <= last) {
        result.insert(current);
        const QString next = adding(1, current);
        if (next == current)
            break; // the calendar gave no next day
        current = next;
    }
    return result;
}

QSet<QString> HealthDayPlan::days(const HealthSampleSnapshot& sample) const
{
    const std::optional<HealthKitCatalog::Entry> entry = HealthKitCatalog::entry(sample.type);
    if (!entry)
        return {};
    switch (entry->kind) {
    case HealthKitCatalog::Kind::additive: {
        // An end exactly at midnight belongs to the day before.
        const QDateTime last = sample.end > sample.start ? sample.end.addMSecs(-1) : sample.start;
        return range(day(sample.start), day(last));
    }
    case HealthKitCatalog::Kind::dayOfEnd:
        return {day(sample.end)};
    case HealthKitCatalog::Kind::dayOfStart:
        return {day(sample.start)};
    case HealthKitCatalog::Kind::sleep:
        // A night from 1 January 23:00 to 2 January 07:00 gives 1, 2 and 3 January. The max covers
        // an end before the start.
        return range(day(sample.start), adding(1, day(std::max(sample.start, sample.end))));
    }
    return {};
}

QSet<QString> HealthDayPlan::days(const HealthWorkoutSnapshot& workout) const { return {day(workout.start)}; }

// Walks the days from newest to oldest and prepends, so runs come newest first while the days
// inside a run ascend. A gap or a full run starts a new one: days 1, 2, 3 and 5 with maxDays 2
// give [5], [2, 3], [1].
QList<QStringList> HealthDayPlan::chunks(const QSet<QString>& days, int maxDays) const
{
    QStringList sorted(days.begin(), days.end());
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    QList<QStringList> result;
    QStringList run;
    for (const QString& d : sorted) {
        if (!run.isEmpty() && d == adding(-1, run.first()) && run.size() < maxDays) {
            run.prepend(d);
            continue;
        }
        if (!run.isEmpty())
            result.append(run);
        run = QStringList{d};
    }
    if (!run.isEmpty())
        result.append(run);
    return result;
}

HealthDayPlan::Interval HealthDayPlan::readWindow(const QStringList& days, const QDateTime& now) const
{
    if (days.isEmpty())
        return {now, now};
    const QString earliest = *std::min_element(days.begin(), days.end());
    const QString latest = *std::max_element(days.begin(), days.end());
    // One whole day of margin on both sides: days 10 to 12 are read from the start of day 9 up to
    // the start of day 14.
    const QDateTime begin = start(adding(-1, earliest)).value_or(now);
    const QDateTime end = start(adding(2, latest)).value_or(begin);
    return {begin, std::max(begin, end)};
}

QList<QStringList> HealthDayPlan::firstImportChunks(const QString& today, int recentDays, int totalDays) const
{
    const QStringList back = daysBack(today, totalDays);
    const qsizetype split = std::min<qsizetype>(recentDays, back.size());
    // The two parts are chunked apart so that no run mixes recent and older days: 90 of 730 days
    // give 13 recent runs, the last of 6 days, then 92 older ones.
    const QSet<QString> recent(back.begin(), back.begin() + split);
    const QSet<QString> history(back.begin() + split, back.end());
    return chunks(recent, 7) + chunks(history, 7);
}

} // namespace DodiZavudiKit

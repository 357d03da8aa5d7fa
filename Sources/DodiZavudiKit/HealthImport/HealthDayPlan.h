/*
 * Declares the day arithmetic that decides what the importer reads: samples and workouts become
 * sets of days, sets become runs, and a run becomes the interval to query. The only state is the
 * time zone fixed at construction, and the calculations are const, so copies can be used
 * independently.
 */
#pragma once

#include "DodiZavudiKit/HealthImport/HealthSnapshots.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <optional>

namespace DodiZavudiKit {

// Calendar arithmetic on local day texts "YYYY-MM-DD" in one time zone; a day that cannot be computed
// stands for itself.
class HealthDayPlan {
public:
    struct Interval {
        QDateTime start;
        QDateTime end;
        bool operator==(const Interval&) const = default;
    };

    explicit HealthDayPlan(QTimeZone timeZone) : m_timeZone(std::move(timeZone)) {}

    const QTimeZone& timeZone() const { return m_timeZone; }

    QString day(const QDateTime& instant) const;
    std::optional<QDateTime> start(const QString& day) const;
    QString adding(int days, const QString& day) const;
    QStringList daysBack(const QString& from, int count) const;
    QSet<QString> days(const HealthSampleSnapshot& sample) const;
    QSet<QString> days(const HealthWorkoutSnapshot& workout) const;
    // Today and the 29 days before it, newest first.
    QStringList deletionDays(const QString& today) const { return daysBack(today, 30); }
    QList<QStringList> chunks(const QSet<QString>& days, int maxDays) const;
    // An empty list gives an interval of zero length at `now`.
    Interval readWindow(const QStringList& days, const QDateTime& now = QDateTime::currentDateTimeUtc()) const;
    QList<QStringList> firstImportChunks(const QString& today, int recentDays, int totalDays) const;

private:
    QSet<QString> range(const QString& first, const QString& last) const;

    QTimeZone m_timeZone;
};

} // namespace DodiZavudiKit

#pragma once

#include "DodiZavudiKit/HealthImport/AppleRecord.h"
#include "DodiZavudiKit/HealthImport/HealthSnapshots.h"

#include <QList>
#include <QTimeZone>

#include <cmath>
#include <optional>

namespace DodiZavudiKit {

// Turns snapshots into export-style records, with every date written in one time zone.
class AppleRecordMapper {
public:
    static constexpr qsizetype routeMax = 180;

    explicit AppleRecordMapper(QTimeZone timeZone) : m_timeZone(std::move(timeZone)) {}

    const QTimeZone& timeZone() const { return m_timeZone; }

    // "YYYY-MM-DD hh:mm:ss +hhmm", the offset being the zone's at that very instant.
    QString exportDate(const QDateTime& instant) const;
    std::optional<AppleRecord> record(const HealthSampleSnapshot& sample) const;
    AppleRecord record(const HealthWorkoutSnapshot& workout) const;
    // The samples' records (those that map) in order, then the workouts'.
    QList<AppleRecord> records(const QList<HealthSampleSnapshot>& samples,
                               const QList<HealthWorkoutSnapshot>& workouts) const;

    // At most max evenly spread items, the first and the last always among them.
    template <typename T> static QList<T> downsample(const QList<T>& items, qsizetype max)
    {
        const qsizetype n = items.size();
        if (max <= 1 || n <= max)
            return items;
        QList<T> kept;
        kept.reserve(max);
        const double step = double(n - 1) / double(max - 1);
        for (qsizetype i = 0; i < max; ++i)
            kept.append(items[qsizetype(std::round(step * double(i)))]);
        return kept;
    }

    static QString activityName(quint64 raw);
    static std::optional<QString> categoryValue(const QString& type, const QString& name);
    static QString number(double x);

private:
    AppleAttributes workoutAttributes(const HealthWorkoutSnapshot& workout) const;
    QList<AppleAttributes> workoutSamples(const HealthWorkoutSnapshot& workout) const;
    QList<AppleRecord::Event> workoutEvents(const HealthWorkoutSnapshot& workout) const;
    QList<AppleAttributes> workoutRoute(const HealthWorkoutSnapshot& workout) const;

    QTimeZone m_timeZone;
};

} // namespace DodiZavudiKit

#pragma once

#include "DodiZavudiKit/HealthImport/Slice/SliceContent.h"

#include <QTimeZone>

namespace DodiZavudiKit {

// Example data that depends only on the local days of the asked window: the same window gives the same data.
class SliceDemoSource : public SliceSource {
public:
    static inline const QString source = QStringLiteral("Vaveda Dozid (Beispiel)");

    explicit SliceDemoSource(QTimeZone timeZone) : m_timeZone(std::move(timeZone)) {}

    const QTimeZone& timeZone() const { return m_timeZone; }

    QList<HealthSampleSnapshot> samplesIn(const HealthDayPlan::Interval& window) const;
    QList<HealthWorkoutSnapshot> workoutsIn(const HealthDayPlan::Interval& window) const;

    QCoro::Task<QList<HealthSampleSnapshot>> samples(HealthDayPlan::Interval window) override;
    QCoro::Task<QList<HealthWorkoutSnapshot>> workouts(HealthDayPlan::Interval window) override;

private:
    struct Day {
        qint64 number;
        QDateTime start;
    };
    QList<Day> days(const HealthDayPlan::Interval& window) const;

    QTimeZone m_timeZone;
};

} // namespace DodiZavudiKit

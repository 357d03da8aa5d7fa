#pragma once

#include "DodiZavudiKit/HealthImport/HealthSampleSource.h"
#include "DodiZavudiKit/HealthImport/Slice/SliceDemoSource.h"

namespace DodiZavudiKit {

// The slice demo data as a health store: anchors are a counter, changes are the samples added since.
class DemoHealthSampleSource : public HealthSampleSource {
public:
    explicit DemoHealthSampleSource(QTimeZone timeZone) : m_demo(std::move(timeZone)) {}

    // Reported, and forgotten, by the next `changes`.
    void addChange(const HealthSampleSnapshot& sample) { m_changed.append(sample); }

    QCoro::Task<QList<HealthSampleSnapshot>> samples(HealthDayPlan::Interval window) override;
    QCoro::Task<QList<HealthWorkoutSnapshot>> workouts(HealthDayPlan::Interval window) override;
    QCoro::Task<HealthProfileSnapshot> profile() override;
    QCoro::Task<HealthChanges> changes(HealthAnchors since, SampleDays sampleDays, WorkoutDays workoutDays) override;

private:
    SliceDemoSource m_demo;
    QList<HealthSampleSnapshot> m_changed;
    qint64 m_counter = 0;
};

} // namespace DodiZavudiKit

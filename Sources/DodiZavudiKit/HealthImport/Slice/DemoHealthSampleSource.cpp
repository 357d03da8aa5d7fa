/*
 * Answers the importer's reads from generated demo data, without waiting for anything. Only the
 * change report keeps state: queued samples are handed out once, and a counter stands in for the
 * anchors.
 */
#include "DodiZavudiKit/HealthImport/Slice/DemoHealthSampleSource.h"

#include "DodiZavudiKit/HealthImport/HealthKitCatalog.h"

namespace DodiZavudiKit {

QCoro::Task<QList<HealthSampleSnapshot>> DemoHealthSampleSource::samples(HealthDayPlan::Interval window)
{
    co_return m_demo.samplesIn(window);
}

QCoro::Task<QList<HealthWorkoutSnapshot>> DemoHealthSampleSource::workouts(HealthDayPlan::Interval window)
{
    co_return m_demo.workoutsIn(window);
}

QCoro::Task<HealthProfileSnapshot> DemoHealthSampleSource::profile()
{
    co_return HealthProfileSnapshot{1988, QStringLiteral("female"), 168};
}

QCoro::Task<HealthChanges> DemoHealthSampleSource::changes(HealthAnchors, SampleDays sampleDays, WorkoutDays)
{
    HealthChanges changes;
    // The exchange empties the queue while the loop walks the old list, so the next call does not
    // report these days again.
    for (const HealthSampleSnapshot& sample : std::exchange(m_changed, {}))
        changes.days.unite(sampleDays(sample));
    // Counting up first makes the anchors of successive calls "1", "2" and so on, the same for
    // each type.
    const QByteArray anchor = QByteArray::number(++m_counter);
    for (const HealthKitCatalog::Entry& entry : HealthKitCatalog::entries())
        changes.anchors.insert(entry.identifier, anchor);
    changes.anchors.insert(HealthImportState::workoutAnchorKey, anchor);
    co_return changes;
}

} // namespace DodiZavudiKit

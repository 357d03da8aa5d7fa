#pragma once

#include "DodiZavudiKit/HealthImport/HealthDayPlan.h"
#include "DodiZavudiKit/HealthImport/HealthImportState.h"
#include "DodiZavudiKit/HealthImport/HealthSnapshots.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace DodiZavudiKit {

// What changed since a set of anchors.
struct HealthChanges {
    QSet<QString> days;
    qint64 deleted = 0;
    HealthAnchors anchors;
    bool operator==(const HealthChanges&) const = default;
};

// Where the importer reads health data; every operation may throw.
class HealthSampleSource {
public:
    using SampleDays = std::function<QSet<QString>(const HealthSampleSnapshot&)>;
    using WorkoutDays = std::function<QSet<QString>(const HealthWorkoutSnapshot&)>;

    virtual ~HealthSampleSource() = default;

    virtual QCoro::Task<QList<HealthSampleSnapshot>> samples(HealthDayPlan::Interval window) = 0;
    virtual QCoro::Task<QList<HealthWorkoutSnapshot>> workouts(HealthDayPlan::Interval window) = 0;
    virtual QCoro::Task<HealthProfileSnapshot> profile() = 0;
    // Reads every type from its anchor (from the beginning without one) and returns the anchors after the read.
    virtual QCoro::Task<HealthChanges> changes(HealthAnchors since, SampleDays sampleDays, WorkoutDays workoutDays) = 0;
};

} // namespace DodiZavudiKit

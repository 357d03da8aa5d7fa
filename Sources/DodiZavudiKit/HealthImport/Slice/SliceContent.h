#pragma once

#include "DodiZavudiKit/HealthImport/AppleRecord.h"
#include "DodiZavudiKit/HealthImport/HealthImportToken.h"
#include "DodiZavudiKit/HealthImport/Slice/SliceSelection.h"

#include <QCoro/QCoroTask>

namespace DodiZavudiKit {

// Where a slice's health data comes from; the source decides what belongs to a window.
class SliceSource {
public:
    virtual ~SliceSource() = default;
    virtual QCoro::Task<QList<HealthSampleSnapshot>> samples(HealthDayPlan::Interval window) = 0;
    virtual QCoro::Task<QList<HealthWorkoutSnapshot>> workouts(HealthDayPlan::Interval window) = 0;
};

// A selection with the samples of its groups and, when chosen, the workouts.
class SliceContent {
public:
    struct GroupCount {
        SliceGroup group;
        qint64 entries = 0;
        qint64 days = 0;
        bool operator==(const GroupCount&) const = default;
    };

    SliceContent(SliceSelection selection, const QList<HealthSampleSnapshot>& samples,
                 const QList<HealthWorkoutSnapshot>& workouts);

    static QCoro::Task<SliceContent> read(SliceSelection selection, SliceSource& source, HealthDayPlan plan,
                                          const HealthImportToken* cancellation = nullptr);

    const SliceSelection& selection() const { return m_selection; }
    const QList<HealthSampleSnapshot>& samples() const { return m_samples; }
    const QList<HealthWorkoutSnapshot>& workouts() const { return m_workouts; }
    bool operator==(const SliceContent&) const = default;

    // Samples by (start, type, end), then workouts by start.
    QList<AppleRecord> records(const QTimeZone& timeZone) const;
    QList<GroupCount> preview(const HealthDayPlan& plan) const;
    bool isEmpty(const HealthDayPlan& plan) const;
    qint64 estimatedZipBytes(const QTimeZone& timeZone) const;
    static qint64 estimateFromElementBytes(qint64 total);

private:
    SliceSelection m_selection;
    QList<HealthSampleSnapshot> m_samples;
    QList<HealthWorkoutSnapshot> m_workouts;
};

} // namespace DodiZavudiKit

/*
 * Checks how a selection decides what is read from a health source, what is kept and how it is
 * counted. read() asks the source only for the kinds of data the chosen groups need. The
 * constructor then filters by group, records() turns the rest into ordered export records, and
 * preview() applies the selected days. Tests either go through read() with a counting source or
 * build the content directly from hand-made snapshots.
 */
#include "DodiZavudiKit/HealthImport/Slice/SliceContent.h"

#include "DodiZavudiKit/HealthImport/HealthReadFailure.h"
#include "DodiZavudiKit/HealthImport/Slice/SliceDemoSource.h"
#include "HealthImport/HealthTestZones.h"
#include "TestSupport/QtPrinters.h"
#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace HealthTestZones;
using namespace Qt::StringLiterals;
using TestSupport::runTask;

namespace {

const HealthDayPlan plan(QTimeZone::utc());

// Serves the demo data through the asynchronous interface and counts the calls. The counters add
// up over the life of the object, so later checks in a test must allow for earlier reads.
class CountingSource : public SliceDemoSource {
public:
    CountingSource() : SliceDemoSource(QTimeZone::utc()) {}
    int sampleReads = 0;
    int workoutReads = 0;
    QCoro::Task<QList<HealthSampleSnapshot>> samples(HealthDayPlan::Interval window) override
    {
        ++sampleReads;
        co_return samplesIn(window);
    }
    QCoro::Task<QList<HealthWorkoutSnapshot>> workouts(HealthDayPlan::Interval window) override
    {
        ++workoutReads;
        co_return workoutsIn(window);
    }
};

HealthSampleSnapshot sliceSample(const QString& suffix, QDateTime start, QDateTime end)
{
    return {u"HKQuantityTypeIdentifier"_s + suffix,
            u"P"_s,
            std::move(start),
            std::move(end),
            1.0,
            u"count"_s,
            std::nullopt};
}

} // namespace

TEST(SliceContent, ReadsOnlyWhatTheGroupsNeed)
{
    CountingSource source;
    // The demo source has a run on this day, so a non-empty workout list shows that the one read
    // delivered data.
    const SliceSelection workoutsOnly{u"2025-01-02"_s, u"2025-01-02"_s, {SliceGroup::workouts}};
    const SliceContent runs = runTask(SliceContent::read(workoutsOnly, source, plan));
    EXPECT_EQ((std::pair{source.sampleReads, source.workoutReads}), (std::pair{0, 1}));
    EXPECT_TRUE(runs.samples().isEmpty());
    EXPECT_FALSE(runs.workouts().isEmpty());

    // With no groups chosen the source is not asked at all, so the counters still stand at 0 and 1
    // from the first read.
    const SliceContent none = runTask(SliceContent::read({u"2025-01-02"_s, u"2025-01-02"_s, {}}, source, plan));
    EXPECT_EQ((std::pair{source.sampleReads, source.workoutReads}), (std::pair{0, 1}));
    EXPECT_TRUE(none.samples().isEmpty() && none.workouts().isEmpty());

    // The token is cancelled before the read starts, and that alone must end it with the
    // cancellation error.
    HealthImportToken cancelled;
    cancelled.cancel();
    EXPECT_THROW(runTask(SliceContent::read(workoutsOnly, source, plan, &cancelled)), HealthImportCancelled);
}

TEST(SliceContent, KeepsTheGroupsTypesAndOrdersRecords)
{
    const QDateTime t = utc(2025, 3, 1, 8);
    // Step count and active energy start together and are given in the reverse of their expected
    // order, so the type name has to settle the tie in records().
    const QList<HealthSampleSnapshot> given{sliceSample(u"StepCount"_s, t, t.addSecs(60)),
                                            sliceSample(u"ActiveEnergyBurned"_s, t, t.addSecs(60)),
                                            sliceSample(u"RestingHeartRate"_s, t.addDays(-30), t.addDays(-30))};
    HealthWorkoutSnapshot workout;
    workout.start = t.addSecs(-3600);
    // The workout is dropped although it lies on the selected day, because its group was not
    // chosen.
    const SliceContent activity({u"2025-03-01"_s, u"2025-03-01"_s, {SliceGroup::activity}}, given, {workout});
    EXPECT_EQ(activity.samples().size(), 2);
    EXPECT_TRUE(activity.workouts().isEmpty());
    const QList<AppleRecord> records = activity.records(QTimeZone::utc());
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].attrs.value(u"type"_s), JSONValue(u"HKQuantityTypeIdentifierActiveEnergyBurned"_s));

    const SliceContent heart({u"2025-03-01"_s, u"2025-03-01"_s, {SliceGroup::heart, SliceGroup::workouts}}, given,
                             {workout});
    ASSERT_EQ(heart.samples().size(), 1); // outside the period, still kept
    const QList<AppleRecord> heartRecords = heart.records(QTimeZone::utc());
    EXPECT_EQ(heartRecords.last().tag, AppleRecord::Tag::workout);
}

TEST(SliceContent, PreviewCountsNightsForTheDayTheyEnd)
{
    // The night runs from 23:00 on 1 March to 06:30 on 2 March and counts for 2 March, the day it
    // ends.
    const HealthSampleSnapshot night{u"HKCategoryTypeIdentifierSleepAnalysis"_s,
                                     u"W"_s,
                                     utc(2025, 3, 1, 23),
                                     utc(2025, 3, 2, 6, 30),
                                     std::nullopt,
                                     std::nullopt,
                                     u"asleepCore"_s};
    // These two starts lie 20 minutes apart around midnight. The first falls on the last selected
    // day and the second on the day after, so one workout is counted.
    HealthWorkoutSnapshot late, next;
    late.start = utc(2025, 3, 2, 23, 50);
    next.start = utc(2025, 3, 3, 0, 10);
    const SliceGroups groups{SliceGroup::heart, SliceGroup::sleep, SliceGroup::workouts};
    const SliceContent content({u"2025-03-01"_s, u"2025-03-02"_s, groups}, {night}, {late, next});
    using Count = SliceContent::GroupCount;
    // A chosen group without data still gets a row with zeros, so heart is listed.
    EXPECT_EQ(content.preview(plan),
              (QList<Count>{{SliceGroup::heart, 0, 0}, {SliceGroup::sleep, 1, 1}, {SliceGroup::workouts, 1, 1}}));
    // Sleep is chosen here too, but the night ends on the day after the selection. Emptiness
    // therefore depends on the days of the plan, not only on whether samples are held.
    const SliceContent firstDay({u"2025-03-01"_s, u"2025-03-01"_s, {SliceGroup::heart, SliceGroup::sleep}}, {night},
                                {});
    EXPECT_TRUE(firstDay.isEmpty(plan));
}

TEST(SliceContent, ZipEstimateHasAFloor)
{
    // The cases fit (total + 600) / 16, rounded down, with 1024 as the least result. 15784 gives
    // exactly 1024, 15783 would give 1023 and is raised, and 100000 gives 6287.
    const std::pair<qint64, qint64> cases[] = {{0, 1024}, {15783, 1024}, {15784, 1024}, {100000, 6287}};
    for (const auto& [total, estimate] : cases)
        EXPECT_EQ(SliceContent::estimateFromElementBytes(total), estimate) << total;
    const SliceContent empty({u"2025-03-01"_s, u"2025-03-01"_s, {SliceGroup::heart}}, {}, {});
    EXPECT_EQ(empty.estimatedZipBytes(QTimeZone::utc()), 1024);
}

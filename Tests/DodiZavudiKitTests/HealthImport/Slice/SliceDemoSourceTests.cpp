/*
 * Pins the generated demo data to exact values, so that other tests can rely on it. Samples and
 * workouts are asked for by time window, and the same window gives the same data again. The tests
 * cover a day with extra samples and a run, an ordinary day, windows shorter than a day, and a
 * zone whose days do not start with those of UTC.
 */
#include "DodiZavudiKit/HealthImport/Slice/SliceDemoSource.h"

#include "HealthImport/HealthTestZones.h"
#include "TestSupport/QtPrinters.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace HealthTestZones;
using namespace Qt::StringLiterals;

namespace {

// Samples without a value are skipped, so positions in this list match the sample list only up to
// the first such sample.
QList<double> valuesOf(const QList<HealthSampleSnapshot>& samples)
{
    QList<double> values;
    for (const HealthSampleSnapshot& sample : samples)
        if (sample.value)
            values.append(*sample.value);
    return values;
}

} // namespace

TEST(SliceDemoSource, AWeeklyDayHas22SamplesAndARun)
{
    const SliceDemoSource demo(QTimeZone::utc());
    const HealthDayPlan::Interval window{utc(2025, 1, 2), utc(2025, 1, 3)};
    const QList<HealthSampleSnapshot> samples = demo.samplesIn(window);
    ASSERT_EQ(samples.size(), 22);
    // These are 16 values from 22 samples. The other six carry no value and come last, which is
    // why index 16 below is the first sleep sample.
    EXPECT_EQ(valuesOf(samples),
              (QList<double>{4250, 3400, 410, 5.5, 7, 57, 96, 49, 15, 0.97, 1750, 78.5, 0.19, 122, 79, 93}));
    // Sleep starts at 23:00 on the day before the window and is still included, since the night
    // belongs to the day it ends.
    EXPECT_EQ(samples.at(16).start, utc(2025, 1, 1, 23));
    EXPECT_EQ(samples.at(16).category, u"asleepCore"_s);
    EXPECT_EQ(samples.last().end, utc(2025, 1, 2, 6, 30));
    for (const HealthSampleSnapshot& sample : samples)
        EXPECT_EQ(sample.source, SliceDemoSource::source);

    const QList<HealthWorkoutSnapshot> workouts = demo.workoutsIn(window);
    ASSERT_EQ(workouts.size(), 1);
    EXPECT_EQ(workouts[0].start, utc(2025, 1, 2, 18));
    EXPECT_EQ(workouts[0].durationS, 2400);
    EXPECT_EQ(workouts[0].distanceM, 7200);
    EXPECT_EQ(workouts[0].energyKcal, 440);
    // A second call must return equal samples, so the generator may not depend on the clock or on
    // random numbers.
    EXPECT_EQ(demo.samplesIn(window), samples);
}

TEST(SliceDemoSource, OrdinaryDaysAndPartialWindows)
{
    const SliceDemoSource demo(QTimeZone::utc());
    const QList<HealthSampleSnapshot> ordinary = demo.samplesIn({utc(2025, 1, 1), utc(2025, 1, 2)});
    ASSERT_EQ(ordinary.size(), 17);
    // The positions checked match those of the weekly day, where they hold 4250, 5.5 and 0.97.
    EXPECT_EQ(ordinary[0].value, 3250);
    EXPECT_EQ(ordinary[3].value, 4.3);
    EXPECT_EQ(ordinary[9].value, 0.96);
    EXPECT_TRUE(demo.workoutsIn({utc(2025, 1, 1), utc(2025, 1, 2)}).isEmpty());

    QStringList types;
    // One hour at noon is enough to pick up samples that last longer than the window. The step
    // sample is not among them.
    for (const HealthSampleSnapshot& sample : demo.samplesIn({utc(2025, 1, 1, 12), utc(2025, 1, 1, 13)}))
        types.append(sample.type);
    EXPECT_EQ(types, (QStringList{u"HKQuantityTypeIdentifierActiveEnergyBurned"_s,
                                  u"HKQuantityTypeIdentifierDistanceWalkingRunning"_s,
                                  u"HKQuantityTypeIdentifierFlightsClimbed"_s}));
    // A window of no length still finds the three samples around noon, but at midnight, the very
    // start of the day, it finds nothing.
    EXPECT_EQ(demo.samplesIn({utc(2025, 1, 1, 12), utc(2025, 1, 1, 12)}).size(), 3);
    EXPECT_TRUE(demo.samplesIn({utc(2025, 1, 1), utc(2025, 1, 1)}).isEmpty());
}

TEST(SliceDemoSource, FollowsTheLocalDaysOfItsZone)
{
    const SliceDemoSource demo(berlin());
    const QList<HealthSampleSnapshot> samples =
        demo.samplesIn({local(berlin(), 2025, 1, 1), local(berlin(), 2025, 1, 2)});
    ASSERT_FALSE(samples.isEmpty());
    // The hour is counted in the source's zone: 08:00 in Berlin is 07:00 UTC in January.
    EXPECT_EQ(samples[0].start, local(berlin(), 2025, 1, 1, 8));
    // Local 2025-01-01 starts on the UTC day before: day number 20,088, so a run of 30 minutes (UTC's 20,089 has none).
    const QList<HealthWorkoutSnapshot> runs =
        demo.workoutsIn({local(berlin(), 2025, 1, 1), local(berlin(), 2025, 1, 2)});
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].durationS, 1800);
}

/*
 * Checks how health samples and workouts become export-style records. The static helpers for
 * dates, numbers, thinning and names are tested alone first, then whole records are built from
 * small snapshots. Input that cannot be expressed is handled in two ways: a bad sample gives no
 * record, while a workout is kept and loses just the part that is missing, empty or not finite.
 */
#include "DodiZavudiKit/HealthImport/AppleRecordMapper.h"

#include "HealthTestZones.h"
#include "TestSupport/GermanLocale.h"
#include "TestSupport/QtPrinters.h"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>
#include <optional>

using namespace DodiZavudiKit;
using namespace HealthTestZones;
using namespace Qt::StringLiterals;

namespace {

const QString steps = u"HKQuantityTypeIdentifierStepCount"_s;
const QString sleepType = u"HKCategoryTypeIdentifierSleepAnalysis"_s;

// The defaults describe a valid one-hour step sample, so a test changes just the field it is
// about, such as the value, the unit or the type.
HealthSampleSnapshot quantity(std::optional<double> value, std::optional<QString> unit, QString type = steps)
{
    return {std::move(type), u"Phone"_s, utc(2025, 3, 1, 8), utc(2025, 3, 1, 9), value, std::move(unit), std::nullopt};
}

// The span runs over midnight, from 23:00 to 06:00 UTC, and has a category name in place of a
// value and unit.
HealthSampleSnapshot category(QString name)
{
    return {sleepType,    u"Watch"_s,   utc(2025, 3, 1, 23), utc(2025, 3, 2, 6),
            std::nullopt, std::nullopt, std::move(name)};
}

QList<int> keptIndices(int n)
{
    // The items equal their positions, so the thinned list shows directly which positions were
    // kept.
    QList<int> items(n);
    std::iota(items.begin(), items.end(), 0);
    return AppleRecordMapper::downsample(items, AppleRecordMapper::routeMax);
}

} // namespace

TEST(AppleRecordMapper, ExportDateCarriesTheOffsetOfThatInstant)
{
    // The offset has to come from the instant, not from the zone's current state. Around Berlin's
    // change in March, one second takes the text from 01:59:59 +0100 to 03:00:00 +0200. In October
    // two instants an hour apart both read 02:30:00, and the offset alone tells them apart. St.
    // John's adds a negative offset with a half hour, -0330 in winter and -0230 in summer.
    const std::tuple<QTimeZone, QDateTime, QString> cases[] = {
        {QTimeZone::utc(), utc(2024, 3, 5, 7, 8, 9), u"2024-03-05 07:08:09 +0000"_s},
        {berlin(), local(berlin(), 2024, 3, 5, 7, 8, 9), u"2024-03-05 07:08:09 +0100"_s},
        {berlin(), local(berlin(), 2024, 7, 5, 7, 8, 9), u"2024-07-05 07:08:09 +0200"_s},
        {berlin(), utc(2025, 3, 30, 0, 59, 59), u"2025-03-30 01:59:59 +0100"_s},
        {berlin(), utc(2025, 3, 30, 1, 0, 0), u"2025-03-30 03:00:00 +0200"_s},
        {berlin(), utc(2025, 10, 26, 0, 30), u"2025-10-26 02:30:00 +0200"_s},
        {berlin(), utc(2025, 10, 26, 1, 30), u"2025-10-26 02:30:00 +0100"_s},
        {stJohns(), local(stJohns(), 2024, 1, 5, 7, 8, 9), u"2024-01-05 07:08:09 -0330"_s},
        {stJohns(), local(stJohns(), 2024, 7, 5, 7, 8, 9), u"2024-07-05 07:08:09 -0230"_s},
    };
    for (const auto& [zone, instant, expected] : cases)
        EXPECT_EQ(AppleRecordMapper(zone).exportDate(instant), expected);
}

TEST(AppleRecordMapper, NumbersAreIntegersOrShortestFixedText)
{
    // Fixed notation is required at both ends of the scale: 1e21 is written with all its zeros and
    // -2.5e-5 as -0.000025. Whole numbers have no decimal point, and negative zero loses its sign.
    const std::pair<double, const char*> cases[] = {
        {1250.0, "1250"},
        {-0.0, "0"},
        {-3, "-3"},
        {72.5, "72.5"},
        {0.1, "0.1"},
        {33.33, "33.33"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1000000000000000"},
        {0.0001, "0.0001"},
        {-2.5e-5, "-0.000025"},
        {1e21, "1000000000000000000000"},
    };
    for (const bool german : {false, true}) {
        // Filled in the second pass alone, the optional keeps the German locale object alive for
        // that pass. German writes a decimal comma, so 72.5 would come out as 72,5 if the code
        // followed the locale.
        std::optional<TestSupport::GermanLocale> locale;
        if (german)
            locale.emplace();
        for (const auto& [x, text] : cases)
            EXPECT_EQ(AppleRecordMapper::number(x), QString::fromLatin1(text)) << (german ? "German" : "C");
    }
    // Written without an exponent, the extremes need hundreds of digits. Reading the text back and
    // comparing the doubles checks that no precision is lost without spelling those digits out
    // here.
    const double smallest = std::numeric_limits<double>::denorm_min();
    EXPECT_EQ(AppleRecordMapper::number(smallest).toDouble(), smallest);
    EXPECT_EQ(AppleRecordMapper::number(-std::numeric_limits<double>::max()).toDouble(),
              -std::numeric_limits<double>::max());
}

TEST(AppleRecordMapper, DownsamplesEvenlyKeepingBothEnds)
{
    QList<int> whole(180);
    std::iota(whole.begin(), whole.end(), 0);
    // A list exactly at the limit of 180 comes back whole.
    EXPECT_EQ(keptIndices(180), whole);

    // With 181 points one has to go. The kept positions fit i * 180 / 179, rounded: 89 gives
    // 89.497 and stays 89, 90 gives 90.503 and becomes 91, so 90 is skipped.
    QList<int> without90(181);
    std::iota(without90.begin(), without90.end(), 0);
    without90.removeAt(90);
    EXPECT_EQ(keptIndices(181), without90);

    const QList<int> of400 = keptIndices(400);
    ASSERT_EQ(of400.size(), 180);
    // Here the step is 399 / 179, about 2.229, which gives 0, 2.23, 4.46, 6.69, 8.92 and 11.15
    // before rounding. Rounding down instead would give 6 and 8 for the fourth and fifth.
    EXPECT_EQ(of400.mid(0, 6), (QList<int>{0, 2, 4, 7, 9, 11}));
    EXPECT_EQ(of400.mid(178), (QList<int>{397, 399}));
    // A limit of 1 cannot keep both ends and would leave no interval to divide by, so the list
    // comes back unchanged.
    EXPECT_EQ(AppleRecordMapper::downsample(QList<int>{1, 2, 3}, 1), (QList<int>{1, 2, 3}));
}

TEST(AppleRecordMapper, NamesActivitiesAndCategories)
{
    EXPECT_EQ(AppleRecordMapper::activityName(37), u"HKWorkoutActivityTypeRunning"_s);
    EXPECT_EQ(AppleRecordMapper::activityName(84), u"HKWorkoutActivityTypeUnderwaterDiving"_s);
    // The number 81 lies below the named 84 and still falls back to Other, so an upper bound on
    // the number would not be enough to find the unnamed ones.
    EXPECT_EQ(AppleRecordMapper::activityName(81), u"HKWorkoutActivityTypeOther"_s);
    EXPECT_EQ(AppleRecordMapper::activityName(99999), u"HKWorkoutActivityTypeOther"_s);
    // The unspecified kind maps to plain Asleep, so the value's name cannot be made just by
    // joining the type and the category text.
    EXPECT_EQ(AppleRecordMapper::categoryValue(sleepType, u"asleepUnspecified"_s),
              u"HKCategoryValueSleepAnalysisAsleep"_s);
    EXPECT_EQ(AppleRecordMapper::categoryValue(u"HKCategoryTypeIdentifierMenstrualFlow"_s, u"light"_s),
              u"HKCategoryValueMenstrualFlowLight"_s);
    // Names are matched with their case, and a quantity type has no category values at all; both
    // give no value instead of a fallback.
    EXPECT_EQ(AppleRecordMapper::categoryValue(sleepType, u"asleepunspecified"_s), std::nullopt);
    EXPECT_EQ(AppleRecordMapper::categoryValue(steps, u"light"_s), std::nullopt);
}

TEST(AppleRecordMapper, SampleRecordsAndRejections)
{
    const AppleRecordMapper mapper(QTimeZone::utc());
    const auto stepRecord = mapper.record(quantity(812, u"count"_s));
    ASSERT_TRUE(stepRecord);
    // Comparing the whole text also fixes the order of the keys, with tag before attrs and the
    // attributes sorted by name, and that the value is a number without quotes.
    EXPECT_EQ(stepRecord->encode().serialize(),
              R"({"tag":"record","attrs":{"endDate":"2025-03-01 09:00:00 +0000","sourceName":"Phone",)"
              R"("startDate":"2025-03-01 08:00:00 +0000","type":"HKQuantityTypeIdentifierStepCount",)"
              R"("unit":"count","value":812}})");
    const auto sleepRecord = mapper.record(category(u"asleepCore"_s));
    ASSERT_TRUE(sleepRecord);
    EXPECT_EQ(sleepRecord->attrs.value(u"value"_s), JSONValue(u"HKCategoryValueSleepAnalysisAsleepCore"_s));

    // A quantity needs both a unit and a finite value, and a category name must be known. The
    // heart rate sample is complete and refused all the same, so the type decides as well.
    const HealthSampleSnapshot rejected[] = {
        quantity(812, std::nullopt),
        quantity(std::numeric_limits<double>::quiet_NaN(), u"count"_s),
        quantity(std::numeric_limits<double>::infinity(), u"count"_s),
        quantity(std::nullopt, u"count"_s),
        quantity(70, u"count/min"_s, u"HKQuantityTypeIdentifierHeartRate"_s),
        category(u"asleepunspecified"_s),
    };
    for (const HealthSampleSnapshot& sample : rejected)
        EXPECT_EQ(mapper.record(sample), std::nullopt);
}

TEST(AppleRecordMapper, BareWorkoutHasOnlyAttributes)
{
    HealthWorkoutSnapshot workout;
    workout.activityType = 81;
    workout.source = u"Watch"_s;
    workout.start = utc(2025, 3, 1, 8);
    workout.end = utc(2025, 3, 1, 8, 1, 30);
    workout.durationS = 90;
    // An empty device name counts as no device, so no attribute is written for it.
    workout.device = u""_s;
    // A single point, a lap of zero length and a stroke count of zero carry nothing worth a part
    // of their own, so the record below has no route, events or samples.
    workout.route = {{1, 2, std::nullopt, workout.start}};
    workout.events = {{HealthWorkoutSnapshot::Event::Kind::lap, workout.start, 0, std::nullopt}};
    workout.strokeCounts = {{workout.start, workout.end, 0}};
    const AppleRecord record = AppleRecordMapper(QTimeZone::utc()).record(workout);
    // The whole record is compared, so an unexpected attribute or part would fail too. The 90
    // seconds become 1.5 minutes, and the five empty braces stand for the parts after the
    // attributes.
    EXPECT_EQ(record, (AppleRecord{AppleRecord::Tag::workout,
                                   {{u"workoutActivityType"_s, u"HKWorkoutActivityTypeOther"_s},
                                    {u"duration"_s, 1.5},
                                    {u"durationUnit"_s, u"min"_s},
                                    {u"sourceName"_s, u"Watch"_s},
                                    {u"startDate"_s, u"2025-03-01 08:00:00 +0000"_s},
                                    {u"endDate"_s, u"2025-03-01 08:01:30 +0000"_s}},
                                   {},
                                   {},
                                   {},
                                   {},
                                   {}}));
}

TEST(AppleRecordMapper, FullWorkoutMapsEveryPart)
{
    using W = HealthWorkoutSnapshot;
    const QDateTime t0 = utc(2025, 3, 1, 8);
    W workout;
    workout.activityType = 46;
    workout.source = u"Watch"_s;
    workout.device = u"<<HKDevice>, model:Watch>"_s;
    workout.productType = u"Watch7,1"_s;
    workout.start = t0;
    workout.end = t0.addSecs(1800);
    workout.durationS = 1800;
    workout.distanceM = 1000;
    workout.energyKcal = 250.5;
    // The missing figure leaves no key behind: the expected statistics below have an average and a
    // maximum and nothing else besides type and unit.
    workout.stats = {{u"HKQuantityTypeIdentifierHeartRate"_s, 120, 150, std::nullopt, u"count/min"_s}};
    workout.metadata = {false, 1250.0, 33.33, 1};
    // The second reading is NaN and must be dropped, so a single heart rate sample is left.
    workout.heartRate = {{t0, 118, u"Strap"_s}, {t0, std::numeric_limits<double>::quiet_NaN(), u"Strap"_s}};
    // An infinite altitude costs the second point its altitude, not its place in the route.
    workout.route = {{52.5, 13.4, 34.0, t0}, {52.6, 13.5, std::numeric_limits<double>::infinity(), t0}};
    workout.events = {{W::Event::Kind::segment, t0, 60, 2}, {W::Event::Kind::lap, t0, 30, std::nullopt}};
    workout.strokeCounts = {{t0, t0.addSecs(30), 14}};

    const AppleRecord record = AppleRecordMapper(QTimeZone::utc()).record(workout);
    EXPECT_EQ(record.attrs.value(u"totalDistance"_s), JSONValue(1000));
    EXPECT_EQ(record.attrs.value(u"totalEnergyBurnedUnit"_s), JSONValue(u"kcal"_s));
    EXPECT_EQ(record.attrs.value(u"productType"_s), JSONValue(u"Watch7,1"_s));
    EXPECT_EQ(record.statistics, (QList<AppleAttributes>{{{u"type"_s, u"HKQuantityTypeIdentifierHeartRate"_s},
                                                          {u"unit"_s, u"count/min"_s},
                                                          {u"average"_s, 120},
                                                          {u"maximum"_s, 150}}}));
    // Metadata values are text, with the unit appended where there is one. The false flag is
    // written as "0" and not left out, so a known no stays distinct from not known.
    EXPECT_EQ(record.metadata, (QList<AppleRecord::Metadata>{{u"HKIndoorWorkout"_s, u"0"_s},
                                                             {u"HKElevationAscended"_s, u"1250 cm"_s},
                                                             {u"HKLapLength"_s, u"33.33 m"_s},
                                                             {u"HKSwimmingLocationType"_s, u"1"_s}}));
    ASSERT_TRUE(record.samples);
    // One heart rate reading and one stroke count share this list, in that order.
    ASSERT_EQ(record.samples->size(), 2);
    EXPECT_EQ(record.samples->at(0).value(u"sourceName"_s), JSONValue(u"Strap"_s));
    // Stroke counts have no source of their own and take the workout's, while the heart rate
    // sample keeps its strap.
    EXPECT_EQ(record.samples->at(1).value(u"sourceName"_s), JSONValue(u"Watch"_s));
    EXPECT_EQ(record.samples->at(1).value(u"type"_s), JSONValue(u"HKQuantityTypeIdentifierSwimmingStrokeCount"_s));
    ASSERT_TRUE(record.route);
    EXPECT_EQ(record.route->at(0).value(u"ele"_s), JSONValue(34.0));
    EXPECT_FALSE(record.route->at(1).contains(u"ele"_s));
    ASSERT_TRUE(record.events);
    EXPECT_EQ(record.events->at(0).attrs.value(u"type"_s), JSONValue(u"HKWorkoutEventTypeSegment"_s));
    // Event durations are converted from seconds to minutes as well, so 60 becomes 1.
    EXPECT_EQ(record.events->at(0).attrs.value(u"duration"_s), JSONValue(1));
    EXPECT_EQ(record.events->at(0).metadata, (QList<AppleRecord::Metadata>{{u"HKSwimmingStrokeStyle"_s, u"2"_s}}));
    // Without a stroke style the metadata is absent, which is not the same as an empty list.
    EXPECT_EQ(record.events->at(1).metadata, std::nullopt);
}

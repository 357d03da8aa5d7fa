/*
 * Makes up repeatable health data for whatever window is asked for. The window is split into local
 * calendar days, and each day's number alone decides its values, so no random numbers or stored
 * state are involved. Whole days are generated first and then cut down to the items that overlap
 * the window. As a result, two windows that share a day get the same items for their common part.
 */
#include "DodiZavudiKit/HealthImport/Slice/SliceDemoSource.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

double nearest(double x) { return std::round(x); }

// Adds elapsed time to the start of the day, so negative hours reach into the evening before: -1,
// 0 gives 23:00 on a day without a clock change. A result outside the range of QDateTime falls
// back to the day's start.
QDateTime at(const QDateTime& dayStart, int hours, int minutes)
{
    const QDateTime moved = dayStart.addSecs(qint64(hours) * 3600 + qint64(minutes) * 60);
    return moved.isValid() ? moved : dayStart;
}

// The times count from the start of the day; equal start and end describe a single reading, not a
// span.
struct Quantity {
    const char16_t* suffix;
    int startHour, startMinute, endHour, endMinute;
    double value;
    const char16_t* unit;
};

// Both ends are minutes after the night's anchor, which samplesIn sets one hour before the day
// starts.
struct Night {
    int from, to;
    const char16_t* stage;
};

// Each segment starts where the one before it ends, so the night has no gaps: minute 0 is 23:00,
// the waking spell runs from 04:00 to 04:30 and minute 450 is 06:30.
constexpr Night nights[] = {{0, 90, u"asleepCore"}, {90, 160, u"asleepDeep"}, {160, 300, u"asleepCore"},
                            {300, 330, u"awake"},   {330, 390, u"asleepREM"}, {390, 450, u"asleepCore"}};

template <typename T> QList<T> overlapping(const QList<T>& items, const HealthDayPlan::Interval& window)
{
    QList<T> kept;
    // Both comparisons are strict: an item that ends exactly when the window starts, or starts
    // exactly when it ends, is left out.
    for (const T& item : items)
        if (item.end > window.start && item.start < window.end)
            kept.append(item);
    return kept;
}

} // namespace

QList<SliceDemoSource::Day> SliceDemoSource::days(const HealthDayPlan::Interval& window) const
{
    QList<Day> list;
    // Goes back to the start of the local day, so a window that opens at noon still yields the
    // whole day and the same day number.
    QDateTime day = window.start.toTimeZone(m_timeZone).date().startOfDay(m_timeZone);
    while (day.isValid() && day < window.end) {
        list.append({day.toSecsSinceEpoch() / 86400, day});
        // Steps by calendar date instead of adding 86400 seconds, because a day with a clock
        // change has 23 or 25 hours and the later days would drift off midnight.
        day = day.toTimeZone(m_timeZone).date().addDays(1).startOfDay(m_timeZone);
    }
    return list;
}

QList<HealthSampleSnapshot> SliceDemoSource::samplesIn(const HealthDayPlan::Interval& window) const
{
    QList<HealthSampleSnapshot> samples;
    for (const Day& day : days(window)) {
        // Spreads the days over eleven levels, from 0.0 to 1.0 for dates since 1970. Day 20000
        // gives 740000 % 11 = 8, so w is 0.8: 5000 steps in the morning, 3940 in the afternoon and
        // 6.4 km.
        const double w = double((day.number * 37) % 11) / 10;
        QList<Quantity> rows{
            {u"StepCount", 8, 0, 12, 0, nearest(3000 + 2500 * w), u"count"},
            {u"StepCount", 16, 0, 19, 0, nearest(2500 + 1800 * w), u"count"},
            {u"ActiveEnergyBurned", 8, 0, 19, 0, nearest(320 + 180 * w), u"kcal"},
            {u"DistanceWalkingRunning", 8, 0, 19, 0, nearest((4 + 3 * w) * 10) / 10, u"km"},
            {u"FlightsClimbed", 9, 0, 18, 0, nearest(4 + 6 * w), u"count"},
            {u"RestingHeartRate", 7, 0, 7, 0, nearest(54 + 6 * w), u"count/min"},
            {u"WalkingHeartRateAverage", 18, 0, 18, 0, nearest(92 + 8 * w), u"count/min"},
            {u"HeartRateVariabilitySDNN", 6, 0, 6, 0, nearest(42 + 14 * w), u"ms"},
            {u"RespiratoryRate", 4, 0, 4, 0, nearest((14 + 2 * w) * 10) / 10, u"count/min"},
            {u"OxygenSaturation", 4, 0, 4, 0, nearest(96 + 2 * w) / 100, u"%"},
            {u"DietaryWater", 9, 0, 9, 0, nearest(500 * w) + 1500, u"mL"},
        };
        // Every seventh day number gets these body readings as well; percentages are stored as
        // fractions, so 18 percent is 0.18.
        if (day.number % 7 == 0)
            rows += QList<Quantity>{
                {u"BodyMass", 7, 30, 7, 30, nearest((78 + w) * 10) / 10, u"kg"},
                {u"BodyFatPercentage", 7, 30, 7, 30, nearest(18 + 2 * w) / 100, u"%"},
                {u"BloodPressureSystolic", 8, 0, 8, 0, nearest(118 + 8 * w), u"mmHg"},
                {u"BloodPressureDiastolic", 8, 0, 8, 0, nearest(76 + 6 * w), u"mmHg"},
                {u"BloodGlucose", 8, 0, 8, 0, nearest(88 + 10 * w), u"mg/dL"},
            };
        for (const Quantity& row : rows)
            samples.append({u"HKQuantityTypeIdentifier"_s + QString::fromUtf16(row.suffix), source,
                            at(day.start, row.startHour, row.startMinute), at(day.start, row.endHour, row.endMinute),
                            row.value, QString::fromUtf16(row.unit), std::nullopt});
        // The night belongs to the day on which it ends. Even its first segment ends at 00:30, so
        // all six segments end on this day.
        const QDateTime anchor = at(day.start, -1, 0);
        for (const Night& segment : nights)
            samples.append({u"HKCategoryTypeIdentifierSleepAnalysis"_s, source, anchor.addSecs(segment.from * 60),
                            anchor.addSecs(segment.to * 60), std::nullopt, std::nullopt,
                            QString::fromUtf16(segment.stage)});
    }
    // The first and last day may stick out of the window, so the surplus is cut here.
    return overlapping(samples, window);
}

QList<HealthWorkoutSnapshot> SliceDemoSource::workoutsIn(const HealthDayPlan::Interval& window) const
{
    QList<HealthWorkoutSnapshot> workouts;
    for (const Day& day : days(window)) {
        if (day.number % 2 != 0)
            continue;
        // Odd days were skipped above, so for dates since 1970 the remainder is 0 or 2 and a
        // workout lasts 30 or 40 minutes. Day 20002 gives 2 * 5 + 30 = 40 minutes, 7200 m and 440
        // kcal.
        const qint64 minutes = (day.number % 4) * 5 + 30;
        HealthWorkoutSnapshot workout;
        workout.activityType = 37;
        workout.source = source;
        workout.start = at(day.start, 18, 0);
        workout.end = workout.start.addSecs(minutes * 60);
        workout.durationS = double(minutes * 60);
        workout.distanceM = nearest(double(minutes) * 180);
        workout.energyKcal = nearest(double(minutes) * 11);
        workout.stats = {{u"HKQuantityTypeIdentifierHeartRate"_s, 146, 168, std::nullopt, u"count/min"_s}};
        workouts.append(workout);
    }
    return overlapping(workouts, window);
}

// Finishes without suspending; DemoHealthSampleSource calls samplesIn directly, so both give the
// same samples for a window.
QCoro::Task<QList<HealthSampleSnapshot>> SliceDemoSource::samples(HealthDayPlan::Interval window)
{
    co_return samplesIn(window);
}

QCoro::Task<QList<HealthWorkoutSnapshot>> SliceDemoSource::workouts(HealthDayPlan::Interval window)
{
    co_return workoutsIn(window);
}

} // namespace DodiZavudiKit

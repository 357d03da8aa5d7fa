/*
 * Holds the fixed tables of health types the import knows: those imported as samples, each with
 * its units and its rule for choosing days, and those read as statistics of a workout. The tables
 * and the lookup index are function-local statics, built on first use and then only read. `entry`
 * searches the sample table alone, and the day plan uses the kind it finds to decide which days a
 * sample belongs to.
 */
#include "DodiZavudiKit/HealthImport/HealthKitCatalog.h"

#include <QHash>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit::HealthKitCatalog {

namespace {

// For the usual case where both unit texts are the same; entries that differ or have no unit are
// written out in full.
Entry quantity(const char16_t* identifier, const char16_t* unit, Kind kind)
{
    return Entry{QString::fromUtf16(identifier), QString::fromUtf16(unit), QString::fromUtf16(unit), kind};
}

// Runs once, at the first lookup, so a duplicate identifier stops the program then and not at
// startup.
QHash<QString, Entry> buildIndex()
{
    QHash<QString, Entry> index;
    for (const Entry& item : entries()) {
        if (index.contains(item.identifier))
            std::abort(); // the list is fixed; a duplicate is a programming error
        index.insert(item.identifier, item);
    }
    return index;
}

} // namespace

const QList<Entry>& entries()
{
    // The kind decides which days are imported again when a sample changes: additive covers each
    // day the sample spans, dayOfEnd and dayOfStart a single day, and sleep its span plus the
    // following day. VO2Max carries two different unit spellings, and sleep has none because it is
    // a category and not a quantity.
    static const QList<Entry> list{
        quantity(u"HKQuantityTypeIdentifierStepCount", u"count", Kind::additive),
        quantity(u"HKQuantityTypeIdentifierActiveEnergyBurned", u"kcal", Kind::additive),
        quantity(u"HKQuantityTypeIdentifierBasalEnergyBurned", u"kcal", Kind::additive),
        quantity(u"HKQuantityTypeIdentifierDistanceWalkingRunning", u"km", Kind::additive),
        quantity(u"HKQuantityTypeIdentifierFlightsClimbed", u"count", Kind::additive),
        quantity(u"HKQuantityTypeIdentifierBodyMass", u"kg", Kind::dayOfEnd),
        quantity(u"HKQuantityTypeIdentifierBodyFatPercentage", u"%", Kind::dayOfEnd),
        quantity(u"HKQuantityTypeIdentifierHeartRateVariabilitySDNN", u"ms", Kind::dayOfEnd),
        quantity(u"HKQuantityTypeIdentifierRestingHeartRate", u"count/min", Kind::dayOfEnd),
        quantity(u"HKQuantityTypeIdentifierWalkingHeartRateAverage", u"count/min", Kind::dayOfEnd),
        quantity(u"HKQuantityTypeIdentifierRespiratoryRate", u"count/min", Kind::dayOfEnd),
        Entry{u"HKQuantityTypeIdentifierVO2Max"_s, u"ml/(kg*min)"_s, QString::fromUtf16(u"mL/min\u00B7kg"),
              Kind::dayOfEnd},
        quantity(u"HKQuantityTypeIdentifierOxygenSaturation", u"%", Kind::dayOfEnd),
        quantity(u"HKQuantityTypeIdentifierBodyTemperature", u"degC", Kind::dayOfEnd),
        quantity(u"HKQuantityTypeIdentifierBloodPressureSystolic", u"mmHg", Kind::dayOfEnd),
        quantity(u"HKQuantityTypeIdentifierBloodPressureDiastolic", u"mmHg", Kind::dayOfEnd),
        quantity(u"HKQuantityTypeIdentifierBloodGlucose", u"mg/dL", Kind::dayOfEnd),
        Entry{u"HKCategoryTypeIdentifierSleepAnalysis"_s, std::nullopt, std::nullopt, Kind::sleep},
        quantity(u"HKQuantityTypeIdentifierDietaryEnergyConsumed", u"kcal", Kind::dayOfStart),
        quantity(u"HKQuantityTypeIdentifierDietaryProtein", u"g", Kind::dayOfStart),
        quantity(u"HKQuantityTypeIdentifierDietaryCarbohydrates", u"g", Kind::dayOfStart),
        quantity(u"HKQuantityTypeIdentifierDietaryFatTotal", u"g", Kind::dayOfStart),
        quantity(u"HKQuantityTypeIdentifierDietaryWater", u"mL", Kind::dayOfStart),
        quantity(u"HKQuantityTypeIdentifierDietaryCaffeine", u"mg", Kind::dayOfStart),
        quantity(u"HKQuantityTypeIdentifierNumberOfAlcoholicBeverages", u"count", Kind::dayOfStart),
    };
    return list;
}

// Kept apart from the sample table, and units may differ between them: walking and running
// distance is in metres here but in kilometres there. A type listed only here, such as heart rate,
// is not found by `entry`.
const QList<StatisticType>& workoutStatisticTypes()
{
    static const QList<StatisticType> list{
        {u"HKQuantityTypeIdentifierHeartRate"_s, u"count/min"_s},
        {u"HKQuantityTypeIdentifierCyclingPower"_s, u"W"_s},
        {u"HKQuantityTypeIdentifierRunningPower"_s, u"W"_s},
        {u"HKQuantityTypeIdentifierCyclingCadence"_s, u"count/min"_s},
        {u"HKQuantityTypeIdentifierRunningStrideLength"_s, u"m"_s},
        {u"HKQuantityTypeIdentifierSwimmingStrokeCount"_s, u"count"_s},
        {u"HKQuantityTypeIdentifierDistanceWalkingRunning"_s, u"m"_s},
        {u"HKQuantityTypeIdentifierDistanceCycling"_s, u"m"_s},
        {u"HKQuantityTypeIdentifierDistanceSwimming"_s, u"m"_s},
        {u"HKQuantityTypeIdentifierDistanceWheelchair"_s, u"m"_s},
        {u"HKQuantityTypeIdentifierDistanceDownhillSnowSports"_s, u"m"_s},
        {u"HKQuantityTypeIdentifierActiveEnergyBurned"_s, u"kcal"_s},
    };
    return list;
}

// An unknown identifier gives nullopt, which the day plan turns into an empty set of days, so such
// a sample causes no import. The match is exact and case-sensitive.
std::optional<Entry> entry(const QString& identifier)
{
    static const QHash<QString, Entry> index = buildIndex(); // thread-safe static initialisation
    const auto found = index.constFind(identifier);
    if (found == index.constEnd())
        return std::nullopt;
    // Returns a copy, so callers hold no reference into the shared index.
    return *found;
}

} // namespace DodiZavudiKit::HealthKitCatalog

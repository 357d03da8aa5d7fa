/*
 * Maps each slice group to the HealthKit identifiers it stands for, and maps a sample identifier
 * back to its group. `catalogIdentifiers` is the single table; the catalog lookup, the reverse
 * search and the read list are all derived from it. Workouts are the exception: they have no
 * sample identifiers and contribute statistic types instead.
 */
#include "DodiZavudiKit/HealthImport/Slice/SliceGroup.h"

using namespace Qt::StringLiterals;

namespace DodiZavudiKit::SliceGroupTypes {

namespace {

// Adds the common quantity prefix, so "StepCount" becomes "HKQuantityTypeIdentifierStepCount".
// Category types such as sleep have another prefix and must be written in full.
QStringList quantities(std::initializer_list<const char16_t*> suffixes)
{
    QStringList identifiers;
    for (const char16_t* suffix : suffixes)
        identifiers.append(u"HKQuantityTypeIdentifier"_s + QString::fromUtf16(suffix));
    return identifiers;
}

} // namespace

QStringList catalogIdentifiers(SliceGroup group)
{
    // There is no default label, so compilers that check enum switches can point out a newly added
    // group.
    switch (group) {
    case SliceGroup::heart:
        return quantities({u"HeartRateVariabilitySDNN", u"RestingHeartRate", u"WalkingHeartRateAverage", u"VO2Max"});
    case SliceGroup::sleep:
        return {u"HKCategoryTypeIdentifierSleepAnalysis"_s};
    case SliceGroup::activity:
        return quantities(
            {u"StepCount", u"ActiveEnergyBurned", u"BasalEnergyBurned", u"DistanceWalkingRunning", u"FlightsClimbed"});
    case SliceGroup::workouts:
        // Empty on purpose: the types read for workouts come from `statisticIdentifiers`.
        return {};
    case SliceGroup::body:
        return quantities({u"BodyMass", u"BodyFatPercentage"});
    case SliceGroup::vitals:
        return quantities({u"RespiratoryRate", u"OxygenSaturation", u"BodyTemperature", u"BloodPressureSystolic",
                           u"BloodPressureDiastolic"});
    case SliceGroup::glucose:
        return quantities({u"BloodGlucose"});
    case SliceGroup::nutrition:
        return quantities({u"DietaryEnergyConsumed", u"DietaryProtein", u"DietaryCarbohydrates", u"DietaryFatTotal",
                           u"DietaryWater", u"DietaryCaffeine", u"NumberOfAlcoholicBeverages"});
    }
    return {};
}

QStringList statisticIdentifiers(SliceGroup group)
{
    QStringList identifiers;
    if (group == SliceGroup::workouts)
        for (const HealthKitCatalog::StatisticType& type : HealthKitCatalog::workoutStatisticTypes())
            identifiers.append(type.identifier);
    return identifiers;
}

QList<HealthKitCatalog::Entry> catalogEntries(SliceGroup group)
{
    QList<HealthKitCatalog::Entry> entries;
    // Identifiers without a catalog entry are skipped, so the result can be shorter than the
    // identifier list.
    for (const QString& identifier : catalogIdentifiers(group))
        if (const std::optional<HealthKitCatalog::Entry> entry = HealthKitCatalog::entry(identifier))
            entries.append(*entry);
    return entries;
}

std::optional<SliceGroup> group(const QString& identifier)
{
    // Searches the groups in turn and returns the first hit, so an identifier listed under two
    // groups would be reported for only one of them.
    for (SliceGroup candidate : allCases<SliceGroup>())
        if (catalogIdentifiers(candidate).contains(identifier))
            return candidate;
    return std::nullopt;
}

QStringList readIdentifiers(const SliceGroups& groups)
{
    // The set both sorts the identifiers and drops repeats, which makes the result independent of
    // how the groups overlap.
    std::set<QString> identifiers;
    for (SliceGroup selected : groups)
        for (const QString& identifier : catalogIdentifiers(selected) + statisticIdentifiers(selected))
            identifiers.insert(identifier);
    return QStringList(identifiers.begin(), identifiers.end());
}

} // namespace DodiZavudiKit::SliceGroupTypes

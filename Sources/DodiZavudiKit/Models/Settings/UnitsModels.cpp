#include "DodiZavudiKit/Models/Settings/UnitsModels.h"

#include "Platform/Defaults.h"

#include <QLocale>

namespace DodiZavudiKit {

HealthUnits HealthUnits::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    return {reader.required<DistanceUnit>(QStringLiteral("distance")), reader.required<WeightUnit>(QStringLiteral("weight")),
            reader.required<TemperatureUnit>(QStringLiteral("temperature")),
            reader.required<HeightUnit>(QStringLiteral("height")), reader.required<VolumeUnit>(QStringLiteral("volume"))};
}

JSONValue HealthUnits::encode() const
{
    return ObjectWriter()
        .always(QStringLiteral("distance"), distance)
        .always(QStringLiteral("weight"), weight)
        .always(QStringLiteral("temperature"), temperature)
        .always(QStringLiteral("height"), height)
        .always(QStringLiteral("volume"), volume)
        .value();
}

UnitChoices UnitChoices::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    return {reader.optional<DistanceUnit>(QStringLiteral("distance")), reader.optional<WeightUnit>(QStringLiteral("weight")),
            reader.optional<TemperatureUnit>(QStringLiteral("temperature")),
            reader.optional<HeightUnit>(QStringLiteral("height")), reader.optional<VolumeUnit>(QStringLiteral("volume"))};
}

JSONValue UnitChoices::encode() const
{
    return ObjectWriter()
        .ifSet(QStringLiteral("distance"), distance)
        .ifSet(QStringLiteral("weight"), weight)
        .ifSet(QStringLiteral("temperature"), temperature)
        .ifSet(QStringLiteral("height"), height)
        .ifSet(QStringLiteral("volume"), volume)
        .value();
}

UnitsState UnitsState::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    return {reader.required<UnitChoices>(QStringLiteral("choices")), reader.required<HealthUnits>(QStringLiteral("defaults")),
            reader.required<HealthUnits>(QStringLiteral("units")),
            reader.required<UnitDefaultSource>(QStringLiteral("defaultSource"))};
}

MacUnitDefaults MacUnitDefaults::current() { return read(Platform::Defaults::standard(), QLocale::system()); }

MacUnitDefaults MacUnitDefaults::read(const Platform::Defaults& defaults, const QLocale& locale)
{
    std::optional<QString> region;
    if (locale.territory() != QLocale::AnyTerritory)
        region = QLocale::territoryToCode(locale.territory());
    return {defaults.string(QStringLiteral("AppleMeasurementUnits")), defaults.boolean(QStringLiteral("AppleMetricUnits")),
            defaults.string(QStringLiteral("AppleTemperatureUnit")), region};
}

JSONValue MacUnitDefaults::encode() const
{
    return ObjectWriter()
        .ifSet(QStringLiteral("measurementUnits"), measurementUnits)
        .ifSet(QStringLiteral("metricUnits"), metricUnits)
        .ifSet(QStringLiteral("temperatureUnit"), temperatureUnit)
        .ifSet(QStringLiteral("regionCode"), regionCode)
        .value();
}

} // namespace DodiZavudiKit

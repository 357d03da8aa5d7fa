/*
 * Converts the unit models to and from JSON and works out the unit defaults of the system.
 * HealthUnits is complete, so its fields are required and always written, while UnitChoices may
 * have gaps that are left out. For the defaults, current hands the platform settings and the
 * locale name to read, which first derives a full set from the locale and then lets stored
 * settings replace single values.
 */
#include "DodiZavudiKit/Models/Settings/UnitsModels.h"

#include "DodiZavudiKit/Foundation/ICULocale.h"
#include "Platform/Defaults.h"
#include "Platform/LocaleName.h"

#include <QLocale>

#include <unicode/measunit.h>
#include <unicode/numberformatter.h>

namespace DodiZavudiKit {

namespace {

// CLDR's unit preference for everyday (weather) temperatures in the locale's region.
bool prefersFahrenheit(const QLocale& locale)
{
    // ICU calls do nothing once the status holds a failure, so the single check at the end covers
    // both calls.
    UErrorCode status = U_ZERO_ERROR;
    // The 20 degrees are only a sample. The "weather" usage makes ICU convert to the unit that the
    // region prefers, and the output unit is the part that matters here.
    const icu::number::FormattedNumber formatted = icu::number::NumberFormatter::withLocale(icuLocale(locale))
                                                       .unit(icu::MeasureUnit::getCelsius())
                                                       .usage("weather")
                                                       .formatDouble(20, status);
    const icu::MeasureUnit shown = formatted.getOutputUnit(status);
    // A failure counts as not Fahrenheit, so the caller ends up with Celsius.
    return U_SUCCESS(status) && shown == icu::MeasureUnit::getFahrenheit();
}

} // namespace

HealthUnits HealthUnits::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    return {reader.required<DistanceUnit>(
        QStringLiteral("distance")),
        reader.required<WeightUnit>(
            QStringLiteral("weight")),
            reader.required<TemperatureUnit>(
                QStringLiteral("temperature")),
                reader.required<HeightUnit>(QStringLiteral("height")),
                                            reader.required<VolumeUnit>(QStringLiteral("volume"))};
}

JSONValue HealthUnits::encode() const
{
    return ObjectWriter().always(
        QStringLiteral("distance"), distance)
            .always(
                QStringLiteral("weight"), weight)
                    .always(
                        QStringLiteral("temperature"), temperature)
                            .always(QStringLiteral("height"), height).always(QStringLiteral("volume"), volume).value();
}

UnitChoices UnitChoices::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    return {reader.optional<DistanceUnit>(
        QStringLiteral("distance")),
        reader.optional<WeightUnit>(
            QStringLiteral("weight")),
            reader.optional<TemperatureUnit>(
                QStringLiteral("temperature")),
                reader.optional<HeightUnit>(QStringLiteral("height")),
                                            reader.optional<VolumeUnit>(QStringLiteral("volume"))};
}

JSONValue UnitChoices::encode() const
{
    // Unset choices are left out, unlike in HealthUnits::encode, so the reader can tell a picked
    // unit from an unpicked one.
    return ObjectWriter().ifSet(
        QStringLiteral("distance"), distance)
            .ifSet(
                QStringLiteral("weight"), weight)
                    .ifSet(QStringLiteral("temperature"), temperature)
                               .ifSet(QStringLiteral("height"), height).ifSet(QStringLiteral("volume"), volume).value();
}

UnitsState UnitsState::decode(const JSONValue& value)
{
    const ObjectReader reader(value);
    // Defaults and units have the same type, so swapping these two reads would compile and
    // exchange them silently.
    return {reader.required<UnitChoices>(
        QStringLiteral("choices")),
        reader.required<HealthUnits>(
            QStringLiteral("defaults")),
            reader.required<HealthUnits>(QStringLiteral("units")),
                                         reader.required<UnitDefaultSource>(QStringLiteral("defaultSource"))};
}

MacUnitDefaults MacUnitDefaults::current()
{
    // Looks up the running system's settings and locale; read and fromLocale take theirs as
    // arguments.
    return read(Platform::Defaults::standard(), Platform::LocaleName::measurement());
}

MacUnitDefaults MacUnitDefaults::read(const Platform::Defaults& defaults, const QString& localeName)
{
    // A stored setting wins, as it was stored; one that is not stored at all (Linux stores none) comes
    // from the locale.
    const MacUnitDefaults locale = fromLocale(localeName);
    // Presence decides, not the value, so a stored false for AppleMetricUnits is kept instead of
    // giving way to the locale. The value argument is evaluated before the test, so an absent
    // setting is read too and its result dropped.
    const auto stored = [&](const QString& key, auto value, const auto& fallback) {
        return defaults.contains(key) ? value : fallback;
    };
    // Each setting falls back on its own, so a stored temperature unit can stand beside
    // measurement units from the locale. The region code has no stored setting here and comes from
    // the locale in every case.
    return {stored(QStringLiteral("AppleMeasurementUnits"),
                                  defaults.string(QStringLiteral("AppleMeasurementUnits")), locale.measurementUnits),
                   stored(QStringLiteral("AppleMetricUnits"),
                                         defaults.boolean(QStringLiteral("AppleMetricUnits")), locale.metricUnits),
                          stored(QStringLiteral("AppleTemperatureUnit"),
                                                defaults.string(QStringLiteral("AppleTemperatureUnit")),
                                                                locale.temperatureUnit),
                                 locale.regionCode};
}

MacUnitDefaults MacUnitDefaults::fromLocale(const QString& localeName)
{
    const QLocale locale(localeName);
    const QLocale::MeasurementSystem system = locale.measurementSystem();
    MacUnitDefaults defaults;
    // Only the US system gives inches. The UK system gives centimeters here and false for
    // metricUnits below, so the two values together still tell US, UK and metric apart.
    defaults.measurementUnits =
        system == QLocale::ImperialUSSystem ? QStringLiteral("Inches") : QStringLiteral("Centimeters");
    defaults.metricUnits = system == QLocale::MetricSystem;
    // Asked of ICU because the measurement system does not settle it: the UK is not metric to Qt,
    // yet its weather is given in Celsius.
    defaults.temperatureUnit = prefersFahrenheit(locale) ? QStringLiteral("Fahrenheit") : QStringLiteral("Celsius");
    // Taken from the given name rather than from the QLocale, which falls back to the C locale for
    // a name it does not know.
    defaults.regionCode = Platform::LocaleName::region(localeName);
    return defaults;
}

JSONValue MacUnitDefaults::encode() const
{
    return ObjectWriter().ifSet(QStringLiteral("measurementUnits"), measurementUnits)
                                    .ifSet(QStringLiteral("metricUnits"), metricUnits)
                                               .ifSet(QStringLiteral("temperatureUnit"), temperatureUnit)
                                                          .ifSet(QStringLiteral("regionCode"), regionCode).value();
}

} // namespace DodiZavudiKit

#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

namespace Platform {
class Defaults;
}

namespace DodiZavudiKit {

enum class DistanceUnit { km, mi };
enum class WeightUnit { kg, lb, st };
enum class TemperatureUnit { c, f };
enum class HeightUnit { cm, ftin };
enum class VolumeUnit { l, floz };
// Where the core took the default units from.
enum class UnitDefaultSource { mac, language };

template <> struct RawTexts<DistanceUnit> {
    static constexpr std::array<std::pair<DistanceUnit, std::u16string_view>, 2> table{{
        {DistanceUnit::km, u"km"},
        {DistanceUnit::mi, u"mi"},
    }};
};
template <> struct RawTexts<WeightUnit> {
    static constexpr std::array<std::pair<WeightUnit, std::u16string_view>, 3> table{{
        {WeightUnit::kg, u"kg"},
        {WeightUnit::lb, u"lb"},
        {WeightUnit::st, u"st"},
    }};
};
template <> struct RawTexts<TemperatureUnit> {
    static constexpr std::array<std::pair<TemperatureUnit, std::u16string_view>, 2> table{{
        {TemperatureUnit::c, u"c"},
        {TemperatureUnit::f, u"f"},
    }};
};
template <> struct RawTexts<HeightUnit> {
    static constexpr std::array<std::pair<HeightUnit, std::u16string_view>, 2> table{{
        {HeightUnit::cm, u"cm"},
        {HeightUnit::ftin, u"ftin"},
    }};
};
template <> struct RawTexts<VolumeUnit> {
    static constexpr std::array<std::pair<VolumeUnit, std::u16string_view>, 2> table{{
        {VolumeUnit::l, u"l"},
        {VolumeUnit::floz, u"floz"},
    }};
};
template <> struct RawTexts<UnitDefaultSource> {
    static constexpr std::array<std::pair<UnitDefaultSource, std::u16string_view>, 2> table{{
        {UnitDefaultSource::mac, u"mac"},
        {UnitDefaultSource::language, u"language"},
    }};
};

// One unit per dimension.
struct HealthUnits {
    DistanceUnit distance = DistanceUnit::km;
    WeightUnit weight = WeightUnit::kg;
    TemperatureUnit temperature = TemperatureUnit::c;
    HeightUnit height = HeightUnit::cm;
    VolumeUnit volume = VolumeUnit::l;

    static HealthUnits decode(const JSONValue& value);
    JSONValue encode() const;
    bool operator==(const HealthUnits&) const = default;
};

// The user's explicit choices; a dimension without one follows the default and is not written.
struct UnitChoices {
    std::optional<DistanceUnit> distance;
    std::optional<WeightUnit> weight;
    std::optional<TemperatureUnit> temperature;
    std::optional<HeightUnit> height;
    std::optional<VolumeUnit> volume;

    static UnitChoices decode(const JSONValue& value);
    JSONValue encode() const;
    bool operator==(const UnitChoices&) const = default;
};

// The answer of "units.get" and "units.set".
struct UnitsState {
    UnitChoices choices;
    HealthUnits defaults;
    HealthUnits units;
    UnitDefaultSource defaultSource = UnitDefaultSource::mac;

    static UnitsState decode(const JSONValue& value);
    bool operator==(const UnitsState&) const = default;
};

// The system's unit settings as found, unconverted; the core interprets them. Unknown fields are not written.
struct MacUnitDefaults {
    std::optional<QString> measurementUnits;
    std::optional<bool> metricUnits;
    std::optional<QString> temperatureUnit;
    std::optional<QString> regionCode;

    // From the user's defaults ("AppleMeasurementUnits", "AppleMetricUnits", "AppleTemperatureUnit"), each
    // one that is not stored from the locale that the system's measurements follow, and that locale's region.
    static MacUnitDefaults current();
    static MacUnitDefaults read(const Platform::Defaults& defaults, const QString& localeName);
    // All four from a locale named as the system names it; the region only when the name gives one.
    static MacUnitDefaults fromLocale(const QString& localeName);

    JSONValue encode() const;
    bool operator==(const MacUnitDefaults&) const = default;
};

} // namespace DodiZavudiKit

#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

namespace DodiZavudiKit {

// Where a profile value came from.
enum class ProfileSource { apple_health, polar, health_connect, withings, manual };
enum class HealthSex { male, female };
// The numeric profile fields; the raw text names the field in "profile.parse" and in `display`.
enum class ProfileNumberField { heightCm, birthYear, maxHr, restingHr, ftpW };

template <> struct RawTexts<ProfileSource> {
    static constexpr std::array<std::pair<ProfileSource, std::u16string_view>, 5> table{{
        {ProfileSource::apple_health, u"apple_health"},
        {ProfileSource::polar, u"polar"},
        {ProfileSource::health_connect, u"health_connect"},
        {ProfileSource::withings, u"withings"},
        {ProfileSource::manual, u"manual"},
    }};
};
template <> struct RawTexts<HealthSex> {
    static constexpr std::array<std::pair<HealthSex, std::u16string_view>, 2> table{{
        {HealthSex::male, u"male"},
        {HealthSex::female, u"female"},
    }};
};
template <> struct RawTexts<ProfileNumberField> {
    static constexpr std::array<std::pair<ProfileNumberField, std::u16string_view>, 5> table{{
        {ProfileNumberField::heightCm, u"heightCm"},
        {ProfileNumberField::birthYear, u"birthYear"},
        {ProfileNumberField::maxHr, u"maxHr"},
        {ProfileNumberField::restingHr, u"restingHr"},
        {ProfileNumberField::ftpW, u"ftpW"},
    }};
};

template <typename Value> struct ProfileField {
    Value value{};
    ProfileSource source = ProfileSource::manual;

    static ProfileField decode(const JSONValue& json)
    {
        const ObjectReader reader(json);
        return {reader.required<Value>(QStringLiteral("value")),
                                       reader.required<ProfileSource>(QStringLiteral("source"))};
    }
    bool operator==(const ProfileField&) const = default;
};

// Texts the core prepared for one numeric field.
struct ProfileDisplay {
    QString input;
    QString withUnit;

    static ProfileDisplay decode(const JSONValue& value);
    bool operator==(const ProfileDisplay&) const = default;
};

// The whole profile; every value may be missing.
struct ProfileFields {
    std::optional<ProfileField<double>> heightCm;
    std::optional<ProfileField<double>> birthYear;
    std::optional<ProfileField<HealthSex>> sex;
    std::optional<ProfileField<double>> maxHr;
    std::optional<ProfileField<double>> restingHr;
    std::optional<ProfileField<double>> ftpW;
    std::optional<double> ftpEstimate;
    std::optional<QHash<QString, ProfileDisplay>> display; // keyed by a ProfileNumberField's raw text

    static ProfileFields decode(const JSONValue& value);
    bool operator==(const ProfileFields&) const = default;
};

// One change of a manual value: not set (no change), set to none (remove it), or set to a value.
template <typename Value> using ProfileChange = std::optional<std::optional<Value>>;

// The params of "profile.set": unset fields are left out, removals are written as null.
struct ManualProfilePatch {
    ProfileChange<double> heightCm;
    ProfileChange<double> birthYear;
    ProfileChange<HealthSex> sex;
    ProfileChange<double> maxHr;
    ProfileChange<double> restingHr;
    ProfileChange<double> ftpW;

    JSONValue encode() const;
    bool operator==(const ManualProfilePatch&) const = default;
};

struct ProfileParseResult {
    bool ok = false;
    std::optional<double> value;
    std::optional<QString> errorKey;
    std::optional<QHash<QString, QString>> errorVars;

    static ProfileParseResult decode(const JSONValue& value);
    bool operator==(const ProfileParseResult&) const = default;
};

} // namespace DodiZavudiKit

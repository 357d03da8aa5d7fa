/*
 * Checks the unit settings in three directions: reading the full units state, writing choices and
 * system defaults back to JSON, and gathering MacUnitDefaults from a defaults store and a locale
 * name. Decoding is strict, so one unknown unit refuses the whole state, while an unset choice is
 * simply empty. When system defaults are gathered, a stored entry takes precedence and the locale
 * fills in what is not stored. The store tests use a temporary folder, which keeps them
 * independent of the machine's own settings.
 */
#include "DecodingTestSupport.h"

#include "DodiZavudiKit/Models/Settings/UnitsModels.h"

#include "Platform/Defaults.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace DecodingTestSupport;

namespace {

// Choices, defaults and effective units differ on purpose: weight is chosen as st against a
// default of kg, and distance is null in choices, so a mix-up between the three groups shows.
const char* const unitsState = R"({
    "choices": {"weight": "st", "distance": null},
    "defaults": {"distance": "km", "weight": "kg", "temperature": "c", "height": "cm", "volume": "l"},
    "units": {"distance": "mi", "weight": "st", "temperature": "f", "height": "ftin", "volume": "floz"},
    "defaultSource": "language"
})";

} // namespace

TEST(UnitsModelsTest, ReadsTheUnitsState)
{
    const UnitsState state = UnitsState::decode(json(unitsState));
    // The aggregate starts with distance, then weight, unlike the JSON above. The null distance
    // and the members that are left out both read as not chosen.
    EXPECT_EQ(state.choices, (UnitChoices{std::nullopt, WeightUnit::st}));
    EXPECT_EQ(state.defaults,
              (HealthUnits{DistanceUnit::km, WeightUnit::kg, TemperatureUnit::c, HeightUnit::cm, VolumeUnit::l}));
    EXPECT_EQ(state.units,
              (HealthUnits{DistanceUnit::mi, WeightUnit::st, TemperatureUnit::f, HeightUnit::ftin, VolumeUnit::floz}));
    EXPECT_EQ(state.defaultSource, UnitDefaultSource::language);
}

TEST(UnitsModelsTest, RefusesTheWholeStateForAnyUnknownOrMissingUnit)
{
    // Members of defaults and units are required and may not be null, whereas those of choices may
    // be absent. The choices object itself has to be there, though it can be empty. A choice that
    // is given must still be a known unit in lower case.
    const Variation variations[] = {
        {"no default source", {"defaultSource"}, std::nullopt, false},
        {"unknown default source", {"defaultSource"}, JSONValue(QStringLiteral("region")), false},
         {"units without volume", {"units", "volume"}, std::nullopt, false},
         {"unit null", {"defaults", "height"}, JSONValue(), false},
         {"unit in capitals", {"units", "distance"}, JSONValue(QStringLiteral("KM")), false},
          {"unknown choice", {"choices", "distance"}, JSONValue(QStringLiteral("yd")), false},
           {"choice not text", {"choices", "volume"}, JSONValue(1), false},
           {"choices null", {"choices"}, JSONValue(), false},
           {"no choices at all", {"choices"}, json("{}"), true},
         };
    for (const Variation& v : variations) {
        SCOPED_TRACE(v.name);
        const JSONValue answer = withMember(json(unitsState), v.path, v.value);
        if (v.readable)
            EXPECT_NO_THROW(UnitsState::decode(answer));
        else
            EXPECT_THROW(UnitsState::decode(answer), DecodingError);
    }
}

TEST(UnitsModelsTest, WritesOnlyWhatIsKnown)
{
    // Unset members are left out rather than written as null.
    EXPECT_EQ(UnitChoices().encode(), json("{}"));
    EXPECT_EQ((UnitChoices{std::nullopt, WeightUnit::st}).encode(), json(R"({"weight":"st"})"));
    EXPECT_EQ(MacUnitDefaults().encode(), json("{}"));
    // A false metricUnits is a known value and is written; only the temperature, which is unset
    // here, is missing from the result.
    EXPECT_EQ((MacUnitDefaults{QStringLiteral("Inches"), false, std::nullopt, QStringLiteral("CH")}).encode(),
               json(R"({"measurementUnits":"Inches","metricUnits":false,"regionCode":"CH"})"));
    EXPECT_EQ((HealthUnits{DistanceUnit::mi, WeightUnit::lb, TemperatureUnit::f, HeightUnit::ftin, VolumeUnit::floz})
                  .encode(),
              json(R"({"distance":"mi","weight":"lb","temperature":"f","height":"ftin","volume":"floz"})"));
    // The order is part of the check, not just the set of units.
    EXPECT_EQ(allCases<WeightUnit>(), QList<WeightUnit>({WeightUnit::kg, WeightUnit::lb, WeightUnit::st}));
}

TEST(UnitsModelsTest, StoredSystemDefaultsAreTakenUnconvertedAndOnlyWithTheirKind)
{
    // Declared before the store, so the folder is removed only after the store has been destroyed.
    QTemporaryDir folder;
    Platform::Defaults defaults(folder.filePath(QStringLiteral("defaults.json")));
    defaults.setString(QStringLiteral("AppleMeasurementUnits"), QStringLiteral("Centimeters"));
    // Stored as text although a boolean is expected.
    defaults.setString(QStringLiteral("AppleMetricUnits"), QStringLiteral("true"));
    defaults.setString(QStringLiteral("AppleTemperatureUnit"), QStringLiteral("Celsius"));
    // The text "true" is neither converted nor replaced from the locale: metricUnits stays empty,
    // although en_US alone would give false. The stored Centimeters and Celsius win over the
    // Inches and Fahrenheit of that locale, and only the region is taken from its name.
    EXPECT_EQ(MacUnitDefaults::read(defaults, QStringLiteral("en_US.UTF-8")),
                                    (MacUnitDefaults{QStringLiteral("Centimeters"), std::nullopt,
                                                                    QStringLiteral("Celsius"), QStringLiteral("US")}));

    // The same key now holds a real boolean, so it is taken, and it overrides the true that de_CH
    // would give.
    defaults.setBoolean(QStringLiteral("AppleMetricUnits"), false);
    EXPECT_EQ(MacUnitDefaults::read(defaults, QStringLiteral("de_CH")).metricUnits, false);
}

TEST(UnitsModelsTest, UnstoredSystemDefaultsComeFromTheLocaleAndItsNamedRegion)
{
    QTemporaryDir folder;
    // The folder is new, so the named file does not exist and each value has to come from the
    // locale.
    const Platform::Defaults nothingStored(folder.filePath(QStringLiteral("defaults.json")));
    // Encoding and modifier suffixes are dropped, a script such as Latn is not mistaken for the
    // region, and a hyphen separates as well as an underscore. The region is reported only if the
    // name holds a known one: "en" has the same units as en_US but no region, and "de_XX" stays
    // metric without one. en_GB shows that the length unit and metricUnits are separate, with
    // Centimeters next to false.
    const struct {
        const char* locale;
        MacUnitDefaults defaults;
    } cases[] = {
        {"de_CH.UTF-8",
         {QStringLiteral("Centimeters"), true, QStringLiteral("Celsius"), QStringLiteral("CH")}},
         {"en_US.UTF-8@euro",
          {QStringLiteral("Inches"), false, QStringLiteral("Fahrenheit"), QStringLiteral("US")}},
          {"en_GB",
           {QStringLiteral("Centimeters"), false, QStringLiteral("Celsius"), QStringLiteral("GB")}},
           {"en",
            {QStringLiteral("Inches"), false, QStringLiteral("Fahrenheit"), std::nullopt}},
            {"sr_Latn_RS",
             {QStringLiteral("Centimeters"), true, QStringLiteral("Celsius"), QStringLiteral("RS")}},
             {"es-419",
              {QStringLiteral("Centimeters"), true, QStringLiteral("Celsius"), QStringLiteral("419")}},
              {"de_XX", {QStringLiteral("Centimeters"), true, QStringLiteral("Celsius"), std::nullopt}},
              };
    for (const auto& c : cases)
        EXPECT_EQ(MacUnitDefaults::read(nothingStored, QString::fromLatin1(c.locale)), c.defaults) << c.locale;
}

/*
 * Checks how the living light and day band preferences are read from and written to a defaults
 * suite. The first tests read from a suite in a temporary folder, so stored values cannot leak
 * between them. The last one goes through the shared family suite, because the setters take no
 * suite argument, and opens a second reader on the same path to see the writes.
 */
#include "BramwickUI/Family/FamilyPreferences.h"
#include "Platform/Defaults.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace BramwickUI;

namespace {

class FamilyPreferencesTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Must stay below the folder: its path comes from there, and it is destroyed before the folder
    // is removed.
    Platform::Defaults suite{folder.filePath(QStringLiteral("family.json"))};
};

TEST_F(FamilyPreferencesTest, AnEmptySuiteHasTheLightOnAndTheSlimBand)
{
    EXPECT_TRUE(FamilyPreferences::livingLight(suite));
    EXPECT_EQ(FamilyPreferences::dayBand(suite), DayBandMode::slim);
}

TEST_F(FamilyPreferencesTest, OnlyAStoredBooleanTurnsTheLightOff)
{
    // Neither the text "false" nor the integer 0 is converted to a boolean; a value of another
    // type leaves the light on.
    suite.setString(FamilyPreferences::livingLightKey, QStringLiteral("false"));
    EXPECT_TRUE(FamilyPreferences::livingLight(suite));
    suite.setInteger(FamilyPreferences::livingLightKey, 0);
    EXPECT_TRUE(FamilyPreferences::livingLight(suite));
    suite.setBoolean(FamilyPreferences::livingLightKey, false);
    EXPECT_FALSE(FamilyPreferences::livingLight(suite));
}

TEST_F(FamilyPreferencesTest, OnlyExactlyOffSwitchesTheDayBandOff)
{
    struct Case {
        std::optional<QString> raw;
        DayBandMode mode;
    };
    const Case cases[] = {
        {std::nullopt, DayBandMode::slim},
        {QStringLiteral("off"), DayBandMode::off}, {QStringLiteral("OFF"), DayBandMode::slim},
                                                    {QStringLiteral("Off"), DayBandMode::slim},
                                                     {QString(), DayBandMode::slim},
                                                     {QStringLiteral("hidden"), DayBandMode::slim},
                                                    };
    for (const Case& c : cases)
        EXPECT_EQ(FamilyPreferences::dayBand(c.raw), c.mode) << c.raw.value_or(QStringLiteral("<none>")).toStdString();

    suite.setInteger(FamilyPreferences::dayBandKey, 0);
    EXPECT_EQ(FamilyPreferences::dayBand(suite), DayBandMode::slim);
    suite.setString(FamilyPreferences::dayBandKey, QStringLiteral("off"));
    EXPECT_EQ(FamilyPreferences::dayBand(suite), DayBandMode::off);

    // The raw parser reports unknown text as nullopt, whereas dayBand turns the same "OFF" into
    // slim.
    EXPECT_EQ(dayBandModeFromRaw(QStringLiteral("slim")), DayBandMode::slim);
    EXPECT_EQ(dayBandModeFromRaw(QStringLiteral("off")), DayBandMode::off);
    EXPECT_EQ(dayBandModeFromRaw(QStringLiteral("OFF")), std::nullopt);
}

TEST_F(FamilyPreferencesTest, TheSettersWriteTheFamilySuiteAndAnotherReaderSeesTheChange)
{
    Platform::Defaults& family = FamilyPreferences::suite();
    // Another process's view of the same file.
    Platform::Defaults other(family.path());
    QSignalSpy changed(&other, &Platform::Defaults::valueChanged);

    FamilyPreferences::setLivingLight(false);
    FamilyPreferences::setDayBand(DayBandMode::off);
    EXPECT_FALSE(FamilyPreferences::livingLight());
    EXPECT_FALSE(FamilyPreferences::livingLight(other));
    EXPECT_EQ(other.string(FamilyPreferences::dayBandKey), QStringLiteral("off"));
    // wait returns true only for a signal that arrives while it waits, so the count covers a
    // change already delivered.
    EXPECT_TRUE(changed.wait(2000) || changed.count() > 0);

    // These values match the defaults of an empty suite, so the shared suite is left reading as it
    // would without them.
    FamilyPreferences::setLivingLight(true);
    FamilyPreferences::setDayBand(DayBandMode::slim);
    EXPECT_EQ(family.string(FamilyPreferences::dayBandKey), QStringLiteral("slim"));
}

} // namespace

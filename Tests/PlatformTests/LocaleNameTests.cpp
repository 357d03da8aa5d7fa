/*
 * Checks how a region is read from a locale name and which environment variable decides the locale
 * for measurements. A name without a usable region gives none instead of a guess, so en does not
 * become US.
 */
#include "Platform/LocaleName.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(LocaleNameTest, TheRegionIsOnlyWhatTheNameGives)
{
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"de_DE.UTF-8", QStringLiteral("DE")},
         {"de_DE@euro", QStringLiteral("DE")},
          {"pt-br", QStringLiteral("BR")},
           {"zh_Hant_TW", QStringLiteral("TW")},
            {"es_419", QStringLiteral("419")}, {"en", std::nullopt}, {"en.UTF-8", std::nullopt}, {"C", std::nullopt},
             {"C.UTF-8", std::nullopt}, {"POSIX", std::nullopt}, {"", std::nullopt}, {"en_ZZ", std::nullopt},
             {"en_USA", std::nullopt},
           };
    for (const auto& [name, region] : cases)
        EXPECT_EQ(LocaleName::region(QString::fromLatin1(name)), region) << name;
}

TEST(LocaleNameTest, MeasurementsFollowLcAllThenLcMeasurementThenLang)
{
    const char* variables[] = {"LC_ALL", "LC_MEASUREMENT", "LANG"};
    // The environment belongs to the whole process, so the old values are put back at the end. A
    // null value marks a variable that was not set and is unset again.
    QByteArray saved[3];
    for (int i = 0; i < 3; ++i)
        saved[i] = qgetenv(variables[i]);
    const struct {
        const char* all;
        const char* measurement;
        const char* lang;
        const char* expected;
    } cases[] = {
        {"de_CH.UTF-8", "en_US.UTF-8", "fr_FR.UTF-8", "de_CH.UTF-8"},
        {"", "en_US.UTF-8", "fr_FR.UTF-8", "en_US.UTF-8"},
        {"", "", "fr_FR.UTF-8", "fr_FR.UTF-8"},
        {"", "", "", "C"},
    };
    for (const auto& c : cases) {
        // An empty variable counts as not set and passes the choice on, down to C when all three
        // are empty.
        qputenv("LC_ALL", c.all);
        qputenv("LC_MEASUREMENT", c.measurement);
        qputenv("LANG", c.lang);
        EXPECT_EQ(LocaleName::measurement(), QString::fromLatin1(c.expected));
    }
    for (int i = 0; i < 3; ++i)
        saved[i].isNull() ? qunsetenv(variables[i]) : qputenv(variables[i], saved[i]);
}

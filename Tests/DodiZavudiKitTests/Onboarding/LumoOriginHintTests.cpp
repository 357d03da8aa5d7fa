/*
 * Checks the onboarding hint that names the sources of earlier values and the month they go back
 * to. One test feeds year-month strings straight to monthText. The other goes through text with a
 * fake lookup that records each key and its values, so both the chosen sentence and what is filled
 * into it can be compared.
 */
#include "DodiZavudiKit/Onboarding/LumoOriginHint.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

namespace {

TEST(LumoOriginHintTest, MonthTextInTheLocalesWordsAndOrder)
{
    struct Case {
        QString since;
        QString locale;
        std::optional<QString> expected;
    };
    // A month text needs exactly one year and one month from 1 to 12: 2024-3 passes, while
    // 2024-13, 2024-00 and a third piece give nullopt. The blank in "2024- 3" is not trimmed away,
    // so that row fails as well.
    const Case cases[] = {
        {u"2024-03"_qs, u"en"_qs, u"March 2024"_qs},
        {u"2024-03"_qs, u"de"_qs, u"März 2024"_qs},
        {u"2024-03"_qs, u"de-CH"_qs, u"März 2024"_qs},
        {u"2024-3"_qs, u"en"_qs, u"March 2024"_qs},
        {u"2023-12"_qs, u"en"_qs, u"December 2023"_qs},
        {u"2025-01"_qs, u"de-CH"_qs, u"Januar 2025"_qs},
        // Empty pieces are left out, so a leading hyphen before a full year and month still names the month.
        {u"-2024-03"_qs, u"en"_qs, u"March 2024"_qs},
        {u"-03"_qs, u"en"_qs, std::nullopt},
        {u"2024-13"_qs, u"en"_qs, std::nullopt},
        {u"2024-00"_qs, u"en"_qs, std::nullopt},
        {u"2024-03-05"_qs, u"en"_qs, std::nullopt},
        {u"2024"_qs, u"en"_qs, std::nullopt},
        {u"2024-mar"_qs, u"en"_qs, std::nullopt},
        {u"2024- 3"_qs, u"en"_qs, std::nullopt},
        {QString(), u"en"_qs, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LumoOriginHint::monthText(c.since, c.locale), c.expected)
            << c.since.toStdString() << " " << c.locale.toStdString();
}

TEST(LumoOriginHintTest, SentenceNamesTheKnownSources)
{
    QList<QPair<QString, QHash<QString, QString>>> asked;
    const LumoOriginHint::TextLookup text = [&](const QString& key, const QHash<QString, QString>& values) -> QString {
        asked.append({key, values});
        return u"text of "_qs + key;
    };
    // garmin has no display name here and drops out, while order and repeats stay, so four sources
    // become "Strava, Oura, Strava".
    const LumoOrigin mixed{true, {u"strava"_qs, u"garmin"_qs, u"oura"_qs, u"strava"_qs}, u"2024-03"_qs};
    EXPECT_EQ(LumoOriginHint::text(mixed, u"en"_qs, text), u"text of macos.onboarding.fromLumo.sources"_qs);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].second,
              (QHash<QString, QString>{{u"sources"_qs, u"Strava, Oura, Strava"_qs}, {u"month"_qs, u"March 2024"_qs}}));

    // With no nameable source left, the key changes to the sentence that takes only a month.
    const LumoOrigin unknownOnly{true, {u"garmin"_qs}, u"2024-03"_qs};
    EXPECT_EQ(LumoOriginHint::text(unknownOnly, u"de"_qs, text), u"text of macos.onboarding.fromLumo.values"_qs);
    EXPECT_EQ(asked.last().second, (QHash<QString, QString>{{u"month"_qs, u"März 2024"_qs}}));

    // Each of the four calls lacks one piece: the origin, the flag, the month, or a month that
    // parses. The result must be nullopt before the lookup is reached.
    const qsizetype before = asked.size();
    EXPECT_EQ(LumoOriginHint::text(std::nullopt, u"en"_qs, text), std::nullopt);
    EXPECT_EQ(LumoOriginHint::text(LumoOrigin{false, {u"strava"_qs}, u"2024-03"_qs}, u"en"_qs, text), std::nullopt);
    EXPECT_EQ(LumoOriginHint::text(LumoOrigin{true, {u"strava"_qs}, std::nullopt}, u"en"_qs, text), std::nullopt);
    EXPECT_EQ(LumoOriginHint::text(LumoOrigin{true, {u"strava"_qs}, u"2024-03-01"_qs}, u"en"_qs, text), std::nullopt);
    EXPECT_EQ(asked.size(), before) << "no partial sentence is ever asked for";
}

} // namespace

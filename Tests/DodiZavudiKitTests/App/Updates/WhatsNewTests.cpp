/*
 * Covers the release notes from their JSON file to the entry a user gets to see. parse and load
 * produce the entries, isNewer orders their versions, unseen picks one and itemsFor chooses its
 * language. WhatsNewTracker adds the stored state: it tells new users from existing ones and
 * remembers the version last seen. One test reads the built bundle itself, so it needs that bundle
 * to be in place.
 */
#include "DodiZavudiKit/App/Updates/WhatsNew.h"
#include "DodiZavudiKit/Foundation/Decoding.h"
#include "Platform/BundleInfo.h"
#include "Platform/Defaults.h"

#include "TestSupport/TestPaths.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

namespace {

// The default gives the entry one English line, because an entry without lines is never picked by
// unseen.
WhatsNewEntry entry(const QString& version, QHash<QString, QStringList> items = {{u"en"_qs, {u"line"_qs}}})
{
    return {version, std::move(items)};
}

TEST(WhatsNewTest, VersionsCompareNumerically)
{
    struct Case {
        QString version;
        QString than;
        bool newer;
    };
    // Versions are compared part by part as numbers, with missing parts as zero: 2.10 beats 2.9,
    // and 2.1 equals 2.1.0. A part that is empty, holds a space or is no number makes the answer
    // false, on whichever side it stands. A sign is accepted, so "+2" counts as 2.
    const Case cases[] = {
        {u"2.10"_qs, u"2.9"_qs, true},      {u"2.9"_qs, u"2.10"_qs, false}, {u"2.1"_qs, u"2.1.0"_qs, false},
        {u"2.1.0"_qs, u"2.1"_qs, false},    {u"2.1.1"_qs, u"2.1"_qs, true}, {u"3"_qs, u"2.99.99"_qs, true},
        {u"2.1-beta"_qs, u"2.0"_qs, false}, {u"2.x"_qs, u"2.0"_qs, false},  {u"2.1"_qs, u"2.x"_qs, false},
        {u"2..1"_qs, u"2.0"_qs, false},     {QString(), u"0"_qs, false},    {u"1"_qs, u"0"_qs, true},
        {u"+2"_qs, u"1"_qs, true},          {u"2. 1"_qs, u"1"_qs, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WhatsNew::isNewer(c.version, c.than), c.newer)
            << c.version.toStdString() << " vs " << c.than.toStdString();
    EXPECT_EQ(WhatsNew::versionParts(u"-1.2"_qs), (QList<qint64>{-1, 2}));
}

TEST(WhatsNewTest, UnseenPicksTheNewestShowableEntry)
{
    const QList<WhatsNewEntry> entries{entry(u"2.1"_qs), entry(u"2.3"_qs), entry(u"2.4"_qs)};
    // An entry must be newer than the version seen and no newer than the one running. From 2.1,
    // 2.3 and 2.4, with 0 seen and 2.3 running, that leaves 2.1 and 2.3, and the newest wins.
    EXPECT_EQ(WhatsNew::unseen(entries, u"0"_qs, u"2.3"_qs), entry(u"2.3"_qs))
        << "later notes than the running version wait";
    EXPECT_EQ(WhatsNew::unseen(entries, u"2.3"_qs, u"2.3"_qs), std::nullopt);
    // No seen version differs from "0", which lets every entry up to the running version through.
    EXPECT_EQ(WhatsNew::unseen(entries, std::nullopt, u"2.3"_qs), std::nullopt) << "a new user sees nothing";

    // 2.2 names two languages but has no lines in either, so the older 2.1 is picked.
    const QList<WhatsNewEntry> withEmpty{entry(u"2.1"_qs), entry(u"2.2"_qs, {{u"de"_qs, {}}, {u"en"_qs, {}}})};
    EXPECT_EQ(WhatsNew::unseen(withEmpty, u"2.0"_qs, u"2.2"_qs), entry(u"2.1"_qs));

    const QList<WhatsNewEntry> equal{entry(u"2.1"_qs, {{u"de"_qs, {u"erste"_qs}}}),
                                     entry(u"2.1.0"_qs, {{u"de"_qs, {u"zweite"_qs}}})};
    EXPECT_EQ(WhatsNew::unseen(equal, u"2.0"_qs, u"2.1"_qs), equal.first()) << "the earlier of equal versions wins";
    // A version that cannot be parsed is newer than nothing, so its entry is never shown.
    EXPECT_EQ(WhatsNew::unseen({entry(u"2.1-beta"_qs)}, u"0"_qs, u"9"_qs), std::nullopt);
}

TEST(WhatsNewTest, LinesForThePreferredLanguages)
{
    const WhatsNewEntry all =
        entry(u"1"_qs, {{u"de"_qs, {u"Deutsch"_qs}}, {u"en"_qs, {u"English"_qs}}, {u"fr"_qs, {}}});
    // The region is ignored when no exact match exists, so "de-CH" finds the "de" lines.
    EXPECT_EQ(all.itemsFor({u"de-CH"_qs, u"en"_qs}), QStringList{u"Deutsch"_qs});
    EXPECT_EQ(all.itemsFor({u"fr"_qs}), QStringList{u"English"_qs}) << "empty French lines do not count";
    const WhatsNewEntry german = entry(u"1"_qs, {{u"de"_qs, {u"Deutsch"_qs}}});
    EXPECT_EQ(german.itemsFor({u"fr"_qs}), QStringList{u"Deutsch"_qs});
    // Preferred languages are skipped when empty, but the English fallback is not. Other languages
    // get their turn only when English is missing altogether.
    EXPECT_EQ(entry(u"1"_qs, {{u"en"_qs, {}}, {u"de"_qs, {u"Deutsch"_qs}}}).itemsFor({u"fr"_qs}), QStringList())
        << "an English entry is taken even when empty";
    EXPECT_EQ(entry(u"1"_qs, {}).itemsFor({u"fr"_qs}), QStringList());
}

TEST(WhatsNewTest, ParseIsStrict)
{
    const auto parsed = WhatsNew::parse(R"([{"version": "1.2", "items": {"de": ["a", "b"]}, "extra": 1}])");
    EXPECT_EQ(parsed, QList<WhatsNewEntry>{entry(u"1.2"_qs, {{u"de"_qs, {u"a"_qs, u"b"_qs}}})});
    // Unknown keys are ignored, as above, but a wrong outer type, a missing "items" or a value of
    // the wrong type throws instead of giving a partial list.
    for (const char* bad : {R"({"version": "1"})", R"([{"version": "1"}])", R"([{"version": 1, "items": {}}])",
                            R"([{"version": "1", "items": {"de": [1]}}])", "not json"})
        EXPECT_ANY_THROW(WhatsNew::parse(bad)) << bad;
}

// The built bundle, as the app reads it: its notes name the version the bundle carries.
TEST(WhatsNewTest, TheBundleCarriesNotesForThisVersion)
{
    ASSERT_FALSE(TestSupport::bundleDir().isEmpty()) << "DZ_BUNDLE_DIR names the built bundle";
    const QList<WhatsNewEntry> entries = WhatsNew::load(TestSupport::bundleDir() + u"/Resources"_qs);
    ASSERT_FALSE(entries.isEmpty());
    const QString version =
        Platform::BundleInfo::builtInInfoDictionary().value(u"CFBundleShortVersionString"_qs).toString();
    const auto current = std::find_if(entries.cbegin(), entries.cend(),
                                      [&](const WhatsNewEntry& entry) { return entry.version == version; });
    // Has to stop the test here, as the lines below dereference current.
    ASSERT_NE(current, entries.cend()) << version.toStdString();
    EXPECT_FALSE(current->itemsFor({u"de"_qs}).isEmpty());
    EXPECT_FALSE(current->itemsFor({u"en"_qs}).isEmpty());
    EXPECT_EQ(WhatsNew::unseen(entries, u"0"_qs, version), *current)
        << "an existing user of an older version sees them";
    // A missing file gives an empty list, while malformed content passed to parse throws.
    EXPECT_TRUE(WhatsNew::load(u"/nonexistent"_qs).isEmpty());
}

class WhatsNewTrackerTest : public ::testing::Test {
protected:
    // Declared first, since defaults takes its path from it and tracker is built from defaults.
    QTemporaryDir dir;
    Platform::Defaults defaults{dir.filePath(u"defaults.json"_qs)};
    WhatsNewTracker tracker{defaults};
    const QList<WhatsNewEntry> entries{entry(u"2.1"_qs), entry(u"2.3"_qs), entry(u"2.4"_qs)};
};

TEST_F(WhatsNewTrackerTest, FirstStartShowsNothingAndStoresTheVersion)
{
    EXPECT_FALSE(tracker.existingUser());
    EXPECT_EQ(tracker.unseen(entries, u"2.3"_qs), std::nullopt);
    // Storing the running version at once means that a new user is later shown only notes newer
    // than 2.3.
    EXPECT_EQ(defaults.string(u"whatsNew.seenVersion"_qs), u"2.3"_qs);
}

TEST_F(WhatsNewTrackerTest, ExistingUserSeesTheEntryUntilDismissed)
{
    defaults.setString(u"launch.appLocale"_qs, u"de"_qs);
    EXPECT_TRUE(tracker.existingUser());
    // Without a seen version an existing user is treated as having seen nothing, so the newest
    // entry up to 2.3 appears.
    EXPECT_EQ(tracker.unseen(entries, u"2.3"_qs), entry(u"2.3"_qs));
    // unseen may be asked repeatedly; for an existing user only markSeen moves the stored version.
    EXPECT_FALSE(defaults.contains(u"whatsNew.seenVersion"_qs)) << "not advanced before the card is dismissed";
    tracker.markSeen(u"2.3"_qs);
    EXPECT_EQ(tracker.unseen(entries, u"2.3"_qs), std::nullopt);
    // The stored 2.3 hides its own entry but not that of the next update.
    EXPECT_EQ(tracker.unseen(entries, u"2.4"_qs), entry(u"2.4"_qs));
}

TEST_F(WhatsNewTrackerTest, AcceptedTermsMakeAnExistingUser)
{
    defaults.setString(u"termsAcceptedVersion"_qs, u"2026-01-01"_qs);
    EXPECT_TRUE(tracker.existingUser());
    defaults.remove(u"termsAcceptedVersion"_qs);
    // The key is present now, but with a number instead of a text.
    defaults.setInteger(u"launch.appLocale"_qs, 1);
    EXPECT_FALSE(tracker.existingUser()) << "a value of another type does not count";
}

} // namespace

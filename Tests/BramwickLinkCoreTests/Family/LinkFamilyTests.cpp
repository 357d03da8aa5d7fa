/*
 * Tests the status an app reports about itself and the directory that lists the assistant and its
 * apps. A status is cleaned by cutting or dropping its summary, while the attention flag passes
 * through unchanged. The directory derives bundle identifiers from two prefixes, and its order is
 * fixed, so the tests address apps by index.
 */
#include "BramwickLinkCore/Family/LinkFamilyDirectory.h"
#include "BramwickLinkCore/Family/LinkFamilyStatus.h"
#include "BramwickLinkCore/JSON/JSONDecoding.h"

#include <gtest/gtest.h>

using namespace BramwickLinkCore;

namespace {

TEST(LinkFamilyStatus, CleaningCutsTheSummaryAndKeepsAttention)
{
    const auto cleaned = [](const QString& summary) { return LinkFamilyStatus::cleaned({true, summary}); };
    EXPECT_EQ(cleaned(QString(100, u's')), (LinkFamilyStatus{true, QString(80, u's')}));
    // The breaks turn into spaces, and a blank summary counts as none.
    EXPECT_EQ(cleaned(QStringLiteral("\n\n\n")), (LinkFamilyStatus{true, std::nullopt}));
    EXPECT_EQ(cleaned(QStringLiteral("zwei\nTeile")).summary, "zwei Teile");
    EXPECT_EQ(LinkFamilyStatus::cleaned({false, std::nullopt}), (LinkFamilyStatus{false, std::nullopt}));
}

TEST(LinkFamilyStatus, ASummaryIsCappedInBytesTooAndLosesDirectionControls)
{
    // One character can carry any number of combining marks.
    const QString heavy = u'a' + QString(200, QChar(0x0301));
    // The first character alone takes 1 + 200 * 2 = 401 bytes. That is over the byte limit, and
    // since a character is not split, no summary is left.
    const auto summary = LinkFamilyStatus::cleaned({false, heavy.repeated(3)}).summary;
    EXPECT_FALSE(summary);
    const auto mixed = LinkFamilyStatus::cleaned({false, QStringLiteral("\u202Eok") + QString(400, u'x')}).summary;
    ASSERT_TRUE(mixed);
    // The direction control is gone before the count, so "ok" and 78 more fill the 80 characters.
    EXPECT_EQ(*mixed, QStringLiteral("ok") + QString(78, u'x'));
    EXPECT_LE(mixed->toUtf8().size(), LinkFamilyStatus::maxSummaryBytes);
}

TEST(LinkFamilyStatus, WireForm)
{
    EXPECT_EQ(LinkFamilyStatus::fromJSON(JSON::parse(R"({"attention":true})")), (LinkFamilyStatus{true, std::nullopt}));
    EXPECT_EQ(LinkFamilyStatus::fromJSON(JSON::parse(R"({"attention":false,"summary":null,"x":1})")).summary,
              std::nullopt);
    EXPECT_THROW(LinkFamilyStatus::fromJSON(JSON::parse(R"({"summary":"s"})")), JSONDecodeError);
    // The flag is required and must be a real boolean; the number 1 does not pass for true.
    EXPECT_THROW(LinkFamilyStatus::fromJSON(JSON::parse(R"({"attention":1})")), JSONDecodeError);
    EXPECT_EQ(JSON::write(LinkFamilyStatus{true, QStringLiteral("s")}.toJSON()).value(),
                          R"({"attention":true,"summary":"s"})");
    EXPECT_EQ(JSON::write(LinkFamilyStatus{false, std::nullopt}.toJSON()).value(), R"({"attention":false})");
}

TEST(LinkFamilyDirectory, ListsTheAssistantAndTheTenAppsInOrder)
{
    const LinkFamilyDirectory directory(FamilyPrefixes{"ch.a.lumo", "ch.a"});
    EXPECT_EQ(directory.lumo(), (LinkFamilyMember{"lumo", "ch.a.lumo.mac", std::nullopt, false}));
    // Must stop the test on failure, because the indexing below would run past a shorter list.
    ASSERT_EQ(directory.apps().size(), 10);
    EXPECT_EQ(directory.apps()[0],
              (LinkFamilyMember{"dodiZavudi", "ch.a.lumo.health", QStringLiteral("health"), false}));
    EXPECT_EQ(directory.apps()[5],
              (LinkFamilyMember{"steerhold", "ch.a.steerhold.app", QStringLiteral("steerhold"), true}));
    QStringList keys;
    for (const LinkFamilyMember& member : directory.apps())
        keys.append(member.key);
    EXPECT_EQ(keys, (QStringList{"dodiZavudi", "backTrail", "fennow", "ledra", "horalind", "steerhold", "glimra",
                                 "ranke", "fragmo", "parlow"}));
}

TEST(LinkFamilyDirectory, StandardDirectoryUsesTheBundlePrefixes)
{
    const FamilyPrefixes prefixes = FamilyPrefixes::fromBundle();
    EXPECT_FALSE(prefixes.assistant.isEmpty());
    // The identifier is in lower case, unlike the key "backTrail".
    EXPECT_EQ(LinkFamilyDirectory::standard().apps()[1].bundleID, prefixes.family + u".backtrail");
}

} // namespace

/*
 * Checks how TrustPolicy turns a team ID and bundle prefixes into code signing requirements and
 * into sets of accepted identifiers. Malformed input must yield the requirement "never" and not a
 * text with that input in it.
 */
#include "BramwickLinkCore/Protocol/TrustPolicy.h"

#include <gtest/gtest.h>

using namespace BramwickLinkCore;

namespace {

const TrustPolicy policy({"AB12CD34EF", {"ch.a.lumo", "ch.a"}, "ch.a.lumo.legacy"});

TEST(TrustPolicy, SafeIdentifiersAreShortPlainASCII)
{
    EXPECT_FALSE(TrustPolicy::isSafeIdentifier(QString()));
    EXPECT_TRUE(TrustPolicy::isSafeIdentifier(QString(255, u'a')));
    EXPECT_FALSE(TrustPolicy::isSafeIdentifier(QString(256, u'a')));
    EXPECT_TRUE(TrustPolicy::isSafeIdentifier("Ch.Example-2.App"));
    // A quote would end the quoted identifier inside a requirement and let the rest read as a
    // clause of its own, as the last string tries.
    for (const char* unsafe : {"a_b", "a b", "a/b", "a\"b", "ch.\xC3\xA9t\xC3\xA9", "a\" or anchor apple"})
        EXPECT_FALSE(TrustPolicy::isSafeIdentifier(QString::fromUtf8(unsafe))) << unsafe;
}

TEST(TrustPolicy, RequirementBindsTheIdentifierToTheTeam)
{
    EXPECT_EQ(policy.requirement("ch.a.fennow"),
              "anchor apple generic and certificate leaf[subject.OU] = \"AB12CD34EF\" and identifier \"ch.a.fennow\"");
    EXPECT_EQ(policy.requirement("ch.a\" or true"), "never");
    EXPECT_EQ(policy.requirement(QString()), "never");
}

TEST(TrustPolicy, WithoutAWellFormedTeamNothingIsTrusted)
{
    // Empty, lower case, nine characters instead of ten, and a good ID with a quote after it.
    for (const char* team : {"", "ab12cd34ef", "AB12CD34E", "AB12CD34EF\""}) {
        const TrustPolicy unconfigured({team, {"ch.a.lumo", "ch.a"}, {}});
        EXPECT_EQ(unconfigured.requirement("ch.a.fennow"), "never") << team;
    }
}

TEST(TrustPolicy, IdentifierSetsOfEachRole)
{
    EXPECT_EQ(policy.allowedCallers(), QSet<QString>{"ch.a.lumo.lumo-link"});
    EXPECT_EQ(policy.allowedSiblings().size(), 10);
    EXPECT_TRUE(policy.allowedSiblings().contains("ch.a.lumo.health"));
    EXPECT_TRUE(policy.allowedSiblings().contains("ch.a.steerhold.app"));
    // The sets hold full identifiers, so a mere prefix of a member does not match.
    EXPECT_FALSE(policy.allowedSiblings().contains("ch.a.steerhold"));
    EXPECT_EQ(policy.allowedLumoParents(),
              (QSet<QString>{"ch.a.lumo.mac", "ch.a.lumo.mac.sandbox", "ch.a.lumo.legacy"}));
    EXPECT_EQ(policy.teamID(), "AB12CD34EF");
}

TEST(TrustPolicy, ProductionUsesTheBundlePrefixes)
{
    // The expectation is built from the bundle's own prefixes, so it holds whatever they are.
    const FamilyPrefixes prefixes = FamilyPrefixes::fromBundle();
    EXPECT_EQ(TrustPolicy::production().allowedCallers(), QSet<QString>{prefixes.assistant + u".lumo-link"});
}

} // namespace

/*
 * Checks how the app's name and bundle identifier are read from an information dictionary, with
 * the development identity filling the gaps, and what is derived from them: the development flag,
 * the data folder's name and the log subsystem.
 */
#include "DodiZavudiKit/App/Identity/AppIdentity.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

namespace {

TEST(AppIdentityTest, FromInformationDictionary)
{
    const QString devId = AppIdentity::dev().bundleId;
    struct Case {
        std::optional<QVariantMap> info;
        AppIdentity expected;
    };
    // Each field falls back on its own. An empty name or the number 42 gives "Lumo Health Dev" but
    // keeps the given identifier, and a missing identifier keeps the given name.
    const Case cases[] = {
        {std::nullopt, AppIdentity::dev()},
        {QVariantMap{}, AppIdentity::dev()},
        {QVariantMap{{u"CFBundleName"_qs, u"Lumo Health"_qs}, {u"CFBundleIdentifier"_qs, u"ch.example.health"_qs}},
         {u"Lumo Health"_qs, u"ch.example.health"_qs}},
        {QVariantMap{{u"CFBundleName"_qs, QString()}, {u"CFBundleIdentifier"_qs, u"ch.example.health"_qs}},
         {u"Lumo Health Dev"_qs, u"ch.example.health"_qs}},
        {QVariantMap{{u"CFBundleName"_qs, 42}, {u"CFBundleIdentifier"_qs, u"ch.example.health"_qs}},
         {u"Lumo Health Dev"_qs, u"ch.example.health"_qs}},
        {QVariantMap{{u"CFBundleName"_qs, u"Lumo Health"_qs}}, {u"Lumo Health"_qs, devId}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppIdentity::from(c.info), c.expected) << c.expected.name.toStdString();
}

TEST(AppIdentityTest, DevelopmentBuildsEndInDotDev)
{
    EXPECT_TRUE(AppIdentity::dev().isDev());
    EXPECT_TRUE(AppIdentity::dev().bundleId.endsWith(u".health.dev"_qs));
    // The ending is compared with its case and to the very end: ".Dev" and ".devel" are no
    // development builds.
    const std::pair<QString, bool> cases[] = {
        {u"ch.example.health.dev"_qs, true},
        {u"ch.example.health.Dev"_qs, false},
        {u"ch.example.health.devel"_qs, false},
        {u"ch.example.health"_qs, false},
    };
    for (const auto& [bundleId, isDev] : cases)
        EXPECT_EQ((AppIdentity{u"x"_qs, bundleId}.isDev()), isDev) << bundleId.toStdString();

    const AppIdentity identity{u"Lumo Health"_qs, u"ch.example.health"_qs};
    // The folder follows the name and the log follows the identifier, so a renamed app would look
    // for its data in another folder.
    EXPECT_EQ(identity.dataFolderName(), u"Lumo Health"_qs);
    EXPECT_EQ(identity.logSubsystem(), u"ch.example.health"_qs);
}

} // namespace

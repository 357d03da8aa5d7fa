/*
 * Checks the path rules that decide whether the app should be moved to /Applications and which
 * names and paths go with that move. The functions are called with plain path texts, so none of
 * the bundles or volumes named here has to exist.
 */
#include "DodiZavudiKit/App/Installation/AppLocation.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

namespace {

TEST(AppLocationTest, NeedsMove)
{
    // Passed in rather than read from the system, so the results do not depend on who runs the
    // tests.
    const QString home = u"/Users/anna"_qs;
    struct Case {
        QString path;
        bool isDev;
        bool expected;
    };
    // The development flag wins over any location, and an empty path never asks for a move.
    // Otherwise the path must lie, at any depth, in /Applications or the given home's
    // Applications. Whole folder names are compared with case, so "ApplicationsX", "/applications"
    // and another user's folder all need a move.
    const Case cases[] = {
        {u"/Users/anna/Downloads/Lumo Health.app"_qs, true, false},
        {QString(), false, false},
        {u"/Applications/Lumo Health.app"_qs, false, false},
        {u"/Applications/Tools/Lumo Health.app"_qs, false, false},
        {u"/Users/anna/Applications/Lumo Health.app"_qs, false, false},
        {u"/Users/anna/Applications/Sub/Lumo Health.app"_qs, false, false},
        {u"/Volumes/Lumo Health/Lumo Health.app"_qs, false, true},
        {u"/Users/anna/Downloads/Lumo Health.app"_qs, false, true},
        {u"/Users/anna/ApplicationsX/Lumo Health.app"_qs, false, true},
        {u"/Users/bob/Applications/Lumo Health.app"_qs, false, true},
        {u"/applications/Lumo Health.app"_qs, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppLocation::needsMove(c.path, c.isDev, home), c.expected) << c.path.toStdString();
}

TEST(AppLocationTest, FolderNameDestinationAndVolume)
{
    EXPECT_EQ(AppLocation::folderName(u"/Volumes/Lumo Health 1.2/Lumo Health.app"_qs), u"Lumo Health 1.2"_qs);
    EXPECT_EQ(AppLocation::folderName(u"/Users/anna/Downloads/Lumo Health.app"_qs), u"Downloads"_qs);
    // A bundle directly under /Volumes is named by itself, not by "Volumes".
    EXPECT_EQ(AppLocation::folderName(u"/Volumes/Lumo Health.app"_qs), u"Lumo Health.app"_qs);
    EXPECT_EQ(AppLocation::folderName(u"/Lumo Health.app"_qs), u"/"_qs);
    EXPECT_EQ(AppLocation::destination(u"/Users/anna/Downloads/Lumo Health.app"_qs),
              u"/Applications/Lumo Health.app"_qs);
    EXPECT_TRUE(AppLocation::isOnVolume(u"/Volumes/Disk/Lumo Health.app"_qs));
    // "Volumes" counts only at the start of the path, not as a folder further down.
    EXPECT_FALSE(AppLocation::isOnVolume(u"/Users/anna/Volumes/Lumo Health.app"_qs));
}

} // namespace

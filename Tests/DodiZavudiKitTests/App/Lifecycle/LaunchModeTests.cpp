/*
 * Checks how a command-line argument puts a launch on hold and what the hold forbids until it is
 * released. While active it blocks the Dock icon, automatic windows and the update start.
 */
#include "DodiZavudiKit/App/Lifecycle/LaunchMode.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

namespace {

TEST(LaunchModeTest, OnlyTheWholeArgumentCounts)
{
    // The position of the argument does not matter, but an added "=1" or a shortened name does not
    // count.
    EXPECT_TRUE(LaunchMode::isLinkBackground({u"/app"_qs, u"--bramwick-link-background"_qs}));
    EXPECT_FALSE(LaunchMode::isLinkBackground({u"--bramwick-link-background=1"_qs}));
    EXPECT_FALSE(LaunchMode::isLinkBackground({u"--bramwick-link"_qs}));
    EXPECT_FALSE(LaunchMode::isLinkBackground({}));
}

TEST(LaunchModeTest, HoldAllowsNothingUntilReleased)
{
    BackgroundLaunchHold free({});
    EXPECT_FALSE(free.active);
    EXPECT_TRUE(free.showsInDock());
    EXPECT_TRUE(free.allowsAutomaticWindows());
    EXPECT_TRUE(free.allowsUpdateStart());
    EXPECT_FALSE(free.closesAppearingDashboard());

    BackgroundLaunchHold held({u"--bramwick-link-background"_qs});
    EXPECT_TRUE(held.active);
    EXPECT_FALSE(held.showsInDock());
    EXPECT_FALSE(held.allowsAutomaticWindows());
    EXPECT_FALSE(held.allowsUpdateStart());
    EXPECT_TRUE(held.closesAppearingDashboard());

    held.release();
    // A released hold equals one that was never active, and releasing again changes nothing.
    EXPECT_EQ(held, free);
    held.release();
    EXPECT_EQ(held, free);
}

} // namespace

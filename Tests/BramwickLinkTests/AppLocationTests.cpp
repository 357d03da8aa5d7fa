/*
 * Checks that a path counts as on the root volume only if it exists and is not on another mount.
 */
#include "BramwickLink/AppLocation.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using BramwickLink::AppLocation;

TEST(AppLocation, RootVolumeOnly)
{
    EXPECT_TRUE(AppLocation::isOnRootFileSystem(QStringLiteral("/usr/bin")));
    EXPECT_FALSE(AppLocation::isOnRootFileSystem(QStringLiteral("/no/such/file")));
    // /proc is always its own mount.
    EXPECT_FALSE(AppLocation::isOnRootFileSystem(QStringLiteral("/proc/self")));
}

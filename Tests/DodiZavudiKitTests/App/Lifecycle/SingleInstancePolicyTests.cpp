/*
 * Checks that exactly the argument "--relaunch" turns off the single-instance check; a longer
 * argument starting the same way does not.
 */
#include "DodiZavudiKit/App/Lifecycle/SingleInstancePolicy.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

namespace {

TEST(SingleInstancePolicyTest, RelaunchedInstancesSkipTheCheck)
{
    EXPECT_TRUE(SingleInstance::shouldCheck({u"/app"_qs}));
    EXPECT_FALSE(SingleInstance::shouldCheck({u"/app"_qs, u"--relaunch"_qs}));
    EXPECT_TRUE(SingleInstance::shouldCheck({u"--relaunch-now"_qs}));
}

} // namespace

/*
 * Pins the order of the relaunch steps and the step that replaces the rest when opening the new
 * instance fails.
 */
#include "DodiZavudiKit/App/Lifecycle/RelaunchPlan.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using RelaunchStep = RelaunchPlan::Step;

namespace {

TEST(RelaunchPlanTest, StopsTheCoreBeforeOpeningTheNewInstanceAndShowsTheStoppedCoreWhenThatFails)
{
    EXPECT_EQ(RelaunchPlan::steps(),
              (QList<RelaunchStep>{RelaunchStep::stopCore, RelaunchStep::openNewInstance, RelaunchStep::terminate}));
    EXPECT_EQ(RelaunchPlan::afterOpenFailed, RelaunchStep::showCoreStopped);
    // The old instance must survive a failed open, or no instance would be left running.
    EXPECT_FALSE(RelaunchPlan::steps().contains(RelaunchPlan::afterOpenFailed)) << "a failed open never terminates";
}

} // namespace

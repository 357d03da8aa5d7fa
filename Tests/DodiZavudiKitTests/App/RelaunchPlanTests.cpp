/*
 * Pins the plan's step order, with the core stopped before a new instance opens, and the step
 * taken when that open fails.
 */
#include "DodiZavudiKit/App/RelaunchPlan.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using Step = RelaunchPlan::Step;

namespace {

TEST(RelaunchPlanTest, StopsTheCoreBeforeOpeningTheNewInstanceAndShowsTheStoppedCoreWhenThatFails)
{
    EXPECT_EQ(RelaunchPlan::steps(), (QList<Step>{Step::stopCore, Step::openNewInstance, Step::terminate}));
    EXPECT_EQ(RelaunchPlan::afterOpenFailed, Step::showCoreStopped);
    // The fallback lies outside the normal sequence.
    EXPECT_FALSE(RelaunchPlan::steps().contains(RelaunchPlan::afterOpenFailed)) << "a failed open never terminates";
}

} // namespace

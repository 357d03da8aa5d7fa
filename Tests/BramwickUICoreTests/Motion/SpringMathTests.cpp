/*
 * Checks the spring behind animations in its two forms: progress as a direct function of time, and
 * step, which advances a value and its velocity frame by frame. Both must describe the same
 * motion. Further tests cover overshoot and the rule for coming to rest.
 */
#include "BramwickUICore/Motion/SpringMath.h"

#include <gtest/gtest.h>

using BramwickUICore::SpringMath;

TEST(SpringMathTest, SteppingFollowsTheClosedForm)
{
    // The damping fractions cover critical (1), under (0.5) and over (1.5) damping, which need
    // different formulas.
    for (SpringMath spring : {SpringMath{0.45, 1}, SpringMath{0.3, 0.5}, SpringMath{1.4, 1}, SpringMath{0.4, 1.5}}) {
        SCOPED_TRACE(testing::Message() << spring.response << "/" << spring.dampingFraction);
        SpringMath::State state;
        for (int frame = 1; frame <= 60; ++frame) {
            // Each step starts from the last result, so errors would add up over the 60 frames, or
            // two seconds.
            state = spring.step(state, 1, 1.0 / 30);
            EXPECT_NEAR(state.value, spring.progress(frame / 30.0), 1e-9) << "frame " << frame;
        }
    }
}

TEST(SpringMathTest, CriticalDampingNeverOvershootsAndUnderDampingDoes)
{
    const SpringMath critical{0.45, 1};
    const SpringMath bouncy{0.3, 0.5};
    qreal criticalMax = 0, bouncyMax = 0;
    for (int ms = 0; ms <= 3000; ms += 5) {
        criticalMax = std::max(criticalMax, critical.progress(ms / 1000.0));
        bouncyMax = std::max(bouncyMax, bouncy.progress(ms / 1000.0));
    }
    EXPECT_LE(criticalMax, 1.0);
    EXPECT_GT(bouncyMax, 1.1);
    EXPECT_NEAR(critical.progress(2), 1, 1e-4);
    EXPECT_DOUBLE_EQ(critical.progress(0), 0);
}

TEST(SpringMathTest, SettlesNearTheTarget)
{
    EXPECT_TRUE(SpringMath::isSettled({0.9995, 0.001}, 1, 1));
    EXPECT_FALSE(SpringMath::isSettled({0.99, 0}, 1, 1));
    // Being at the target is not enough while the value still moves fast.
    EXPECT_FALSE(SpringMath::isSettled({1, 0.5}, 1, 1));
    // Measured against the distance travelled: a move of 100 points rests within a tenth of a point.
    EXPECT_TRUE(SpringMath::isSettled({99.95, 0.5}, 100, 100));
    // A longer step is still stable.
    const SpringMath stiff{0.2, 1};
    EXPECT_NEAR(stiff.step({}, 1, 1.0).value, 1, 1e-3);
}

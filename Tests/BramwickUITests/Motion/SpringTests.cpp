/*
 * Moves springs by a clock that is advanced by hand, so a value in flight can be checked at an
 * exact time without waiting. Each test sets a target and reads the value, which must equal the
 * target exactly once the spring rests. An instant clock leaves no flight, whether it was set
 * before the target or is switched midway.
 */
#include "BramwickUI/Motion/Spring.h"
#include "KitTestSupport.h"
#include "TestSupport/ManualClock.h"

#include <gtest/gtest.h>

using namespace BramwickUI;
using namespace std::chrono_literals;

namespace {

class SpringTest : public KitTest::KitFixture {
protected:
    void SetUp() override { pin({}, false); }

    // The clock is built on the time, so the time has to be declared first.
    Platform::ManualClock time;
    AnimationClock clock{time};
};

} // namespace

TEST_F(SpringTest, FollowsItsTargetOnTheClockAndRestsThere)
{
    Spring spring({0.45, 1}, clock);
    int settled = 0;
    spring.setOnSettled([&] { ++settled; });
    spring.setTarget(100);
    EXPECT_TRUE(spring.isMoving());
    time.advance(160ms);
    const qreal early = spring.value();
    const BramwickUICore::SpringMath shape{0.45, 1};
    EXPECT_NEAR(early, 100 * shape.progress(0.16), 1.5);
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 100);
    time.advance(3s);
    EXPECT_FALSE(spring.isMoving());
    EXPECT_EQ(spring.value(), 100);
    EXPECT_EQ(settled, 1);
}

TEST_F(SpringTest, ANewTargetInFlightKeepsTheSpeed)
{
    Spring spring({0.5, 1}, clock);
    spring.setTarget(1);
    time.advance(96ms);
    const qreal before = spring.value();
    // Turned back mid-way: the value still rises a little before it comes back.
    spring.setTarget(0);
    time.advance(32ms);
    EXPECT_GT(spring.value(), before);
    time.advance(3s);
    EXPECT_EQ(spring.value(), 0);
}

TEST_F(SpringTest, JumpsWhileTheClockIsInstant)
{
    clock.setInstant(true);
    Spring spring({1.6, 1}, clock);
    int steps = 0;
    spring.setOnStep([&] { ++steps; });
    spring.setTarget(1);
    EXPECT_EQ(spring.value(), 1);
    EXPECT_FALSE(spring.isMoving());
    EXPECT_EQ(steps, 1);
}

TEST_F(SpringTest, EndsAtItsTargetWhenTheClockTurnsInstantInFlight)
{
    Spring spring({0.5, 1}, clock);
    spring.setTarget(1);
    time.advance(64ms);
    // The spring must still be in flight here, or its end would not be due to the switch.
    ASSERT_TRUE(spring.isMoving());
    clock.setInstant(true);
    EXPECT_FALSE(spring.isMoving());
    EXPECT_EQ(spring.value(), 1);
}

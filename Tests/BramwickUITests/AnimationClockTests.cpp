/*
 * Drives several animations from one clock whose time is moved by hand, so values and callback
 * counts come out exact, without waiting on real time. Each test builds its animations on the
 * fixture's clock, starts them, moves the time on with advance and then compares values, running
 * states or counts. Pending timers are checked too, because a clock with nothing left to animate
 * must not keep waking up.
 */
#include "BramwickUI/AnimationClock.h"
#include "KitTestSupport.h"
#include "TestSupport/ManualClock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace BramwickUI;
using namespace std::chrono_literals;

namespace {

class AnimationClockTest : public KitTest::KitFixture {
protected:
    // Motion is pinned as allowed: with reduced motion the clock turns instant, and no test could
    // watch an animation part way.
    void SetUp() override { pin({}, false); }

    // Declared before the clock, which is built from it and so must be destroyed first.
    Platform::ManualClock time;
    AnimationClock clock{time};
};

} // namespace

TEST_F(AnimationClockTest, StepsEveryRunningAnimationFromOneTimeUntilTheirEnds)
{
    Animation linear(clock);
    Animation eased(clock);
    int steps = 0;
    int finished = 0;
    linear.setOnStep([&] { ++steps; });
    linear.setOnFinished([&] { ++finished; });
    linear.start(0, 10, 160ms);
    time.advance(48ms);
    // Starts at 48 ms, so it is half done at 96 ms and already past its end at 160 ms.
    eased.start(1, 0, 96ms, QEasingCurve::OutQuad);
    EXPECT_TRUE(linear.isRunning());
    EXPECT_DOUBLE_EQ(linear.value(), 3);

    time.advance(48ms);
    EXPECT_DOUBLE_EQ(linear.value(), 6);
    EXPECT_DOUBLE_EQ(eased.value(), 1 - QEasingCurve(QEasingCurve::OutQuad).valueForProgress(0.5));

    time.advance(64ms);
    EXPECT_FALSE(linear.isRunning());
    EXPECT_DOUBLE_EQ(linear.value(), 10);
    EXPECT_FALSE(eased.isRunning());
    EXPECT_DOUBLE_EQ(eased.value(), 0);
    EXPECT_EQ(finished, 1);
    // 160 ms in frames of 16 ms gives 10 steps, the last of them at the end, and start itself adds
    // one.
    EXPECT_EQ(steps, 11) << "the start, one step a frame, the end";
    EXPECT_EQ(time.pendingTimers(), 0) << "an idle clock schedules no frames";
}

TEST_F(AnimationClockTest, InstantModeEndsAnimationsAsTheyStartAndEndsRunningOnes)
{
    Animation fade(clock);
    Animation loop(clock);
    int finished = 0;
    fade.setOnFinished([&] { ++finished; });
    fade.start(0, 1, 200ms);
    loop.startLoop(1s);
    time.advance(32ms);

    clock.setInstant(true);
    EXPECT_FALSE(fade.isRunning());
    EXPECT_DOUBLE_EQ(fade.value(), 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(loop.isRunning());

    fade.start(1, 0, 200ms);
    loop.startLoop(1s);
    EXPECT_DOUBLE_EQ(fade.value(), 0);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(loop.isRunning());
    EXPECT_EQ(time.pendingTimers(), 0);
}

TEST_F(AnimationClockTest, ReduceMotionMakesItInstant)
{
    QSignalSpy changed(&clock, &AnimationClock::instantChanged);
    EXPECT_FALSE(clock.instant());
    pin({}, true);
    EXPECT_TRUE(clock.instant());
    clock.setInstant(true);
    pin({}, false);
    EXPECT_TRUE(clock.instant()) << "tests keep it instant";
    clock.setInstant(false);
    EXPECT_FALSE(clock.instant());
    // The setting and setInstant each hold the clock instant, so four calls change the joined
    // result just twice: on with the first, off with the last.
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(AnimationClockTest, ALoopWrapsAndAnAnimationDeletedByAnotherIsNotStepped)
{
    Animation loop(clock);
    loop.startLoop(100ms);
    auto doomed = std::make_unique<Animation>(clock);
    Animation killer(clock);
    // Starting an animation already steps it, so without this flag killer.start would reset doomed
    // before its own start is called on it.
    bool armed = false;
    killer.setOnStep([&] {
        if (armed)
            doomed.reset();
    });
    killer.start(0, 1, 1s);
    doomed->start(0, 1, 1s);
    armed = true;
    time.advance(128ms);
    // 128 ms is one whole cycle of 100 ms and 28 ms of the next.
    EXPECT_NEAR(loop.value(), 0.28, 1e-9);
    EXPECT_EQ(doomed, nullptr);
    loop.stop();
    killer.stop();
    EXPECT_EQ(time.pendingTimers(), 0);
}

TEST_F(AnimationClockTest, ASlowAnimationStepsAtItsOwnRateBesideAFastOne)
{
    Animation slow(clock);
    Animation fast(clock);
    int slowSteps = 0;
    int fastSteps = 0;
    slow.setFramesPerSecond(15);
    slow.setOnStep([&] { ++slowSteps; });
    fast.setOnStep([&] { ++fastSteps; });
    slow.startLoop(3600ms, 0.5);
    EXPECT_DOUBLE_EQ(slow.value(), 0.5) << "a loop may begin part way through its cycle";
    fast.start(0, 1, 1s);
    for (int i = 0; i < 62; ++i)
        time.advance(16ms);
    EXPECT_EQ(fastSteps, 63) << "the start, then one step a frame: the transition keeps its rate";
    // 62 advances of 16 ms make 992 ms, which at 15 frames a second is 14.88 frames.
    EXPECT_GE(slowSteps, 14);
    EXPECT_LE(slowSteps, 15);
    // The allowance of 0.02 is 72 ms of the 3600 ms cycle, just over one slow frame of about 67
    // ms, as the value may be that old.
    EXPECT_NEAR(slow.value(), 0.5 + 0.992 / 3.6, 0.02);

    fast.stop();
    const int before = time.pendingTimers();
    slowSteps = 0;
    time.advance(1s);
    EXPECT_EQ(before, 1);
    EXPECT_GE(slowSteps, 14) << "alone, it still asks for no more than its own frames";
    EXPECT_LE(slowSteps, 15);
}

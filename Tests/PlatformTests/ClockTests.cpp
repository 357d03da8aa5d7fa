/*
 * Exercises timers, cancellation and coroutine sleeps on two kinds of Clock: ManualClock, whose
 * time moves when a test calls advance(), and SystemClock, which needs a running event loop. The
 * manual tests advance and compare at once, while the system tests wait through waitUntil or
 * runTask until the loop has fired the timers. sleepThenReturn is shared, so sleepFor is tried on
 * both kinds. Tests that count the pending timers of a SystemClock build their own, because
 * Clock::system() is one object shared by everything in the process.
 */
#include "TestSupport/ManualClock.h"

#include <QCoreApplication>

#include "TestSupport/RunTask.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace Platform;
using namespace std::chrono_literals;

namespace {

TEST(ManualClock, FiresDueTimersInDeadlineOrderWithTheClockAtEachDeadline)
{
    ManualClock clock;
    const auto start = clock.now();
    QList<std::pair<int, Clock::Duration>> fired;
    clock.schedule(3s, [&] { fired.append({3, clock.now() - start}); });
    clock.schedule(1s, [&] { fired.append({1, clock.now() - start}); });
    clock.schedule(2s, [&] { fired.append({2, clock.now() - start}); });

    // 2500ms passes the deadlines at 1s and 2s but not the one at 3s. While an action runs the
    // clock stands at that action's deadline, and it reaches 2.5s only once both are done.
    clock.advance(2500ms);
    EXPECT_EQ(fired, (QList<std::pair<int, Clock::Duration>>{{1, 1s}, {2, 2s}}));
    EXPECT_EQ(clock.now() - start, 2500ms);
    EXPECT_EQ(clock.pendingTimers(), 1);

    // 2500ms + 500ms lands exactly on 3s: a deadline that is just reached counts as due.
    clock.advance(500ms);
    ASSERT_EQ(fired.size(), 3);
    EXPECT_EQ(fired[2], (std::pair<int, Clock::Duration>{3, 3s}));
}

TEST(ManualClock, TimerScheduledByATimerFiresWithinTheSameAdvance)
{
    ManualClock clock;
    int count = 0;
    clock.schedule(1s, [&] {
        ++count;
        // Scheduled while the clock stands at 1s, so its deadline is 2s, the very end of the
        // advance that is still running.
        clock.schedule(1s, [&] { ++count; });
    });
    clock.advance(2s);
    EXPECT_EQ(count, 2);
    clock.advance(10s);
    EXPECT_EQ(count, 2);
}

TEST(ManualClock, CancelledTimerNeverRuns)
{
    ManualClock clock;
    bool ran = false;
    TimerHandle handle = clock.schedule(1s, [&] { ran = true; });
    EXPECT_FALSE(handle.isCancelled());
    handle.cancel();
    clock.advance(5s);
    EXPECT_FALSE(ran);
    EXPECT_EQ(clock.pendingTimers(), 0);
    EXPECT_FALSE(clock.nextDeadline().has_value());
}

TEST(ManualClock, WallClockMovesWithTheContinuousClock)
{
    const QDateTime start(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);
    ManualClock clock(start);
    EXPECT_EQ(clock.currentDateTime(), start);
    clock.advance(90s);
    EXPECT_EQ(clock.currentDateTime(), start.addSecs(90));
}

QCoro::Task<int> sleepThenReturn(Clock& clock, Clock::Duration delay, int value)
{
    co_await sleepFor(clock, delay);
    co_return value;
}

TEST(ManualClock, SleepResumesOnlyWhenTimeIsAdvanced)
{
    ManualClock clock;
    std::optional<int> result;
    // Named, so the coroutine's captures outlive its first suspension.
    const auto body = [&]() -> QCoro::Task<> { result = co_await sleepThenReturn(clock, 2s, 7); };
    // QCoro tasks start eagerly: the body runs up to its sleep here, so the 2s timer is waiting
    // before the first advance.
    auto task = body();
    EXPECT_FALSE(result);
    clock.advance(1999ms);
    EXPECT_FALSE(result);
    clock.advance(1ms);
    EXPECT_EQ(result, 7);
}

TEST(SystemClock, ContinuousClockIsMonotonicAndSleepCompletes)
{
    Clock& clock = Clock::system();
    const auto before = clock.now();
    EXPECT_EQ(TestSupport::runTask(sleepThenReturn(clock, 20ms, 3)), 3);
    EXPECT_GE(clock.now() - before, 20ms);
}

TEST(SystemClock, CancelledTimerDoesNotRun)
{
    bool ran = false;
    bool other = false;
    Clock::system().schedule(10ms, [&] { ran = true; }).cancel();
    // The later timer is the yardstick: once it has fired at 30ms, the cancelled one would have
    // had its turn at 10ms.
    Clock::system().schedule(30ms, [&] { other = true; });
    EXPECT_TRUE(TestSupport::waitUntil([&] { return other; }));
    EXPECT_FALSE(ran);
}

// A call's time limit is cancelled when its answer comes: the timer and what its action holds must go
// then, not when the limit would have run out.
TEST(SystemClock, CancellingFreesTheTimerAndItsAction)
{
    SystemClock clock;
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    TimerHandle handle = clock.schedule(30s, [held] { ++*held; });
    // From here the scheduled action's capture is the only owner, so the weak pointer tells
    // whether the action still exists.
    held.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(clock.pendingTimers(), 1);

    handle.cancel();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(clock.pendingTimers(), 0);
    EXPECT_TRUE(handle.isCancelled());
}

// The one event-loop timer is armed for the earliest deadline: a later timer that an action schedules
// does not hold back an earlier one still waiting, nor does a cancelled one.
TEST(SystemClock, FiresInDeadlineOrderAroundTimersThatActionsScheduleAndCancel)
{
    SystemClock clock;
    const auto start = std::chrono::steady_clock::now();
    QStringList fired;
    std::chrono::steady_clock::duration earlyAt{};
    TimerHandle late;
    clock.schedule(1ms, [&] {
        fired << u"first"_qs;
        late = clock.schedule(3s, [&] { fired << u"late"_qs; });
    });
    clock.schedule(2ms, [] {}).cancel();
    clock.schedule(30ms, [&] {
        fired << u"early"_qs;
        earlyAt = std::chrono::steady_clock::now() - start;
    });
    EXPECT_TRUE(TestSupport::waitUntil([&] { return fired.size() == 2; }, 2s));
    EXPECT_EQ(fired, QStringList({u"first"_qs, u"early"_qs}));
    // 1500ms lies well between the 30ms deadline and the one near 3s, so a slow machine passes but
    // waiting for the late timer does not.
    EXPECT_LT(earlyAt, 1500ms);
    EXPECT_EQ(clock.pendingTimers(), 1);
    late.cancel();
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST(SystemClock, FiredTimerIsFreedAfterItsAction)
{
    auto held = std::make_shared<bool>(false);
    std::weak_ptr<bool> watch = held;
    TimerHandle handle = Clock::system().schedule(1ms, [held] { *held = true; });
    held.reset();
    // The handle is still held here, so it must not keep the action alive. A fired timer reports
    // itself as cancelled too.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return watch.expired(); }));
    EXPECT_TRUE(handle.isCancelled());
}

} // namespace

/*
 * Checks that TimeZoneWatch gathers change notices and calls back once, after a quiet period of
 * two seconds. Source and clock are driven by hand, so no test waits in real time, and calls
 * records the clock's time at each callback.
 */
#include "DodiZavudiKit/App/Lifecycle/TimeZoneWatch.h"
#include "Platform/TimeZoneSource.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/ManualTimeZoneSource.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace std::chrono_literals;

namespace {

class TimeZoneWatchTest : public ::testing::Test {
protected:
    Platform::ManualClock clock;
    Platform::ManualTimeZoneSource source;
    QList<Platform::Clock::Duration> calls;
    // Declared last, so it is destroyed first, before the source, clock and list it uses.
    std::unique_ptr<TimeZoneWatch> watch = std::make_unique<TimeZoneWatch>(
        source, clock, TimeZoneWatch::defaultDebounce, [this] { calls.append(clock.now()); });
};

TEST_F(TimeZoneWatchTest, ABurstGivesOneCallAfterTheLast)
{
    const auto start = clock.now();
    source.post();
    clock.advance(500ms);
    source.post();
    clock.advance(500ms);
    source.post();
    // The last notice came 1 s after the start and began the wait anew, so the call is due at 3 s;
    // this stops 1 ms short.
    clock.advance(1999ms);
    EXPECT_TRUE(calls.isEmpty());
    clock.advance(1ms);
    EXPECT_EQ(calls, QList<Platform::Clock::Duration>{start + 3s});
    clock.advance(10s);
    EXPECT_EQ(calls.size(), 1);
}

TEST_F(TimeZoneWatchTest, ChangesFurtherApartGiveOneCallEach)
{
    source.post();
    clock.advance(2500ms);
    source.post();
    clock.advance(2500ms);
    EXPECT_EQ(calls.size(), 2);
}

TEST_F(TimeZoneWatchTest, AReleasedWatchNeverCalls)
{
    source.post();
    clock.advance(1s);
    watch.reset();
    // Destroying the watch has to cancel its pending timer, not just ignore it.
    EXPECT_EQ(clock.pendingTimers(), 0);
    source.post();
    clock.advance(10s);
    EXPECT_TRUE(calls.isEmpty());
}

} // namespace

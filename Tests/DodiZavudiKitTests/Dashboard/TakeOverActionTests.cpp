/*
 * Runs a TakeOverAction on a manual clock, so the five seconds pass through advance() and not by
 * waiting.
 */
#include "DodiZavudiKit/Dashboard/TakeOverAction.h"

#include "TestSupport/ManualClock.h"
#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace std::chrono_literals;

namespace {

QCoro::Task<bool> takeOverAnswer(bool ok) { co_return ok; }

TEST(TakeOverAction, ShowsTheConfirmationForFiveSecondsOnlyAfterASuccess)
{
    Platform::ManualClock clock;
    TakeOverAction action;
    TestSupport::runTask(action.run(clock));
    EXPECT_FALSE(action.confirmationShown()) << "no take-over installed";

    action.setPerform([] { return takeOverAnswer(false); });
    TestSupport::runTask(action.run(clock));
    EXPECT_FALSE(action.confirmationShown()) << "a failed take-over shows nothing";

    action.setPerform([] { return takeOverAnswer(true); });
    // The task is kept instead of run to its end, because it finishes only after the clock has
    // moved.
    QCoro::Task<> running = action.run(clock);
    EXPECT_TRUE(action.confirmationShown());
    // 4900 ms is just short of the limit; the further 100 ms make exactly 5000 ms.
    clock.advance(4900ms);
    EXPECT_TRUE(action.confirmationShown());
    clock.advance(100ms);
    TestSupport::runTask(std::move(running));
    EXPECT_FALSE(action.confirmationShown());
}

} // namespace

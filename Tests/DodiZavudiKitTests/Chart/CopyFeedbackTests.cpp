/*
 * Checks how the copy state moves between idle, copied and failed, and how chart animations give
 * way to reduced motion. The feedback object gets its waiting time and its sleep from the fixture,
 * whose manual clock lets the tests step through the two seconds without real waiting.
 */
#include "DodiZavudiKit/Chart/ChartMotion.h"
#include "DodiZavudiKit/Chart/CopyFeedback.h"

#include "TestSupport/ManualClock.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using CopyState = CopyFeedback::State;

namespace {

struct CopyFeedbackTest : testing::Test {
    // Declared before feedback because the sleep uses it: members are destroyed in reverse order,
    // so the clock outlives feedback.
    Platform::ManualClock clock;
    CopyFeedback feedback{
        2s, [this](Platform::Clock::Duration d) -> QCoro::Task<> { co_await Platform::sleepFor(clock, d); }};
    QStringList written;

    // Records each text and reports the given result, standing in for the clipboard.
    std::function<bool(const QString&)> writer(bool ok)
    {
        return [this, ok](const QString& text) {
            written.append(text);
            return ok;
        };
    }
};

} // namespace

TEST_F(CopyFeedbackTest, CopiedReturnsToIdleAfterTheLastCopy)
{
    feedback.copy(u"7 h"_s, writer(true));
    EXPECT_EQ(written, QStringList{u"7 h"_s});
    EXPECT_EQ(feedback.state(), CopyState::copied);
    clock.advance(1500ms);
    feedback.copy(u"8 h"_s, writer(true));
    // This is 3.4 s after the start. The first copy's wait would have ended at 2 s, so copied here
    // shows that the second copy restarted it; idle follows at 1.5 + 2 = 3.5 s.
    clock.advance(1900ms);
    EXPECT_EQ(feedback.state(), CopyState::copied);
    clock.advance(100ms);
    EXPECT_EQ(feedback.state(), CopyState::idle);
}

TEST_F(CopyFeedbackTest, FailedStaysUntilTheNextCopyOrCancel)
{
    feedback.copy(u"x"_s, writer(false));
    clock.advance(10s);
    EXPECT_EQ(feedback.state(), CopyState::failed);
    feedback.copy(u"x"_s, writer(true));
    EXPECT_EQ(feedback.state(), CopyState::copied);
    clock.advance(2s);
    EXPECT_EQ(feedback.state(), CopyState::idle);

    feedback.copy(u"x"_s, writer(true));
    int changes = 0;
    QObject::connect(&feedback, &CopyFeedback::stateChanged, &feedback, [&] { ++changes; });
    feedback.cancel();
    EXPECT_EQ(feedback.state(), CopyState::idle);
    feedback.copy(u"x"_s, writer(false));
    // Reaches the moment when the cancelled copy's wait would have ended. It must not reset the
    // failed state, so the count stays at two changes: idle, then failed.
    clock.advance(2s);
    EXPECT_EQ(feedback.state(), CopyState::failed);
    EXPECT_EQ(changes, 2);
}

TEST_F(CopyFeedbackTest, ASleepThatNeverEndsKeepsCopied)
{
    CopyFeedback stuck(2s, [](Platform::Clock::Duration) -> QCoro::Task<> { co_await std::suspend_always(); });
    stuck.copy(u"x"_s, writer(true));
    EXPECT_EQ(stuck.state(), CopyState::copied);
}

TEST(ChartMotionTest, ReduceMotionSwitchesEverythingOff)
{
    EXPECT_TRUE(ChartMotion::shouldReveal(std::nullopt, u"a"_s, false));
    EXPECT_FALSE(ChartMotion::shouldReveal(u"a"_s, u"a"_s, false));
    EXPECT_TRUE(ChartMotion::shouldReveal(u"a"_s, u"b"_s, false));
    EXPECT_FALSE(ChartMotion::shouldReveal(std::nullopt, u"a"_s, true));
    EXPECT_EQ(ChartMotion::revealProgress(u"x"_s, u"y"_s, true), 1);
    EXPECT_EQ(ChartMotion::revealProgress(u"x"_s, u"y"_s, false), 0);
    EXPECT_EQ(ChartMotion::revealProgress(u"y"_s, u"y"_s, false), 1);
    EXPECT_FALSE(ChartMotion::shouldGlide(true));
    // Growth runs from the base 2 to the value 10: 2 + (10 - 2) * 0.5 = 6.
    EXPECT_EQ(ChartMotion::grown(10, 2, 0.5), 6);
    EXPECT_EQ(ChartMotion::grown(10, 2, 0), 2);
    EXPECT_EQ(ChartMotion::grown(10, 2, 1), 10);
}

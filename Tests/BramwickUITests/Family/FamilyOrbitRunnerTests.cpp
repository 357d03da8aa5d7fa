/*
 * Checks the loop that keeps a family source up to date, the equality of the model and the stored
 * arrangement setting. The runner opens the source, refreshes it, sleeps on the clock and repeats
 * until it is stopped or destroyed, then closes the source once. The fake source records these
 * calls in order and can hold a refresh back, which lets the tests end the loop in the sleep as
 * well as in the refresh.
 */
#include "BramwickUI/Family/FamilyOrbitPreferences.h"
#include "BramwickUI/Family/FamilyOrbitRunner.h"
#include "BramwickUI/Family/FamilyOrbitSource.h"
#include "FakeOrbitSource.h"
#include "Platform/Defaults.h"
#include "TestSupport/ManualClock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace BramwickUI;
using namespace std::chrono_literals;
using BramwickTokens::FamilyApp;
using BramwickUICore::FamilyOrbitArrangement;

namespace {

class FamilyOrbitRunnerTest : public ::testing::Test {
protected:
    Platform::ManualClock clock;
    FakeOrbitSource source;
};

TEST_F(FamilyOrbitRunnerTest, RefreshesAtOnceThenEveryFiveSecondsAndClosesWhenStoppedInTheSleep)
{
    FamilyOrbitRunner runner(source, clock);
    runner.start();
    EXPECT_EQ(source.calls, (QStringList{"open", "refresh"}));
    clock.advance(4999ms);
    EXPECT_EQ(source.calls.size(), 2);
    // 4999 + 1 = 5000ms, so the sleep ends exactly now.
    clock.advance(1ms);
    EXPECT_EQ(source.calls, (QStringList{"open", "refresh", "refresh"}));
    // Closing needs no further time: stop ends the sleep itself, and the 60s that follow bring no
    // refresh.
    runner.stop();
    EXPECT_EQ(source.calls.last(), "close");
    clock.advance(60s);
    EXPECT_EQ(source.calls, (QStringList{"open", "refresh", "refresh", "close"}));
    EXPECT_FALSE(runner.isRunning());
}

TEST_F(FamilyOrbitRunnerTest, StoppedDuringARefreshClosesOnceItReturns)
{
    // The refresh stays pending until it is released, so stop meets the runner in the middle of it
    // and the close has to wait.
    source.answersAtOnce = false;
    FamilyOrbitRunner runner(source, clock);
    runner.start();
    runner.stop();
    EXPECT_EQ(source.calls, (QStringList{"open", "refresh"}));
    source.pending->release();
    EXPECT_EQ(source.calls, (QStringList{"open", "refresh", "close"}));
}

TEST_F(FamilyOrbitRunnerTest, ARunnerDestroyedInTheSleepOrTheRefreshStillClosesOnce)
{
    {
        FamilyOrbitRunner runner(source, clock);
        runner.start();
    }
    clock.advance(10s);
    EXPECT_EQ(source.calls, (QStringList{"open", "refresh", "close"}));

    source.calls.clear();
    source.answersAtOnce = false;
    {
        FamilyOrbitRunner runner(source, clock);
        runner.start();
    }
    // The runner is already gone here, so the close after the refresh must not depend on that
    // object, only on the source and the clock, which outlive it.
    source.pending->release();
    EXPECT_EQ(source.calls, (QStringList{"open", "refresh", "close"}));
}

TEST(FamilyOrbitModel, PlanetsLeaveOutTheOwnAppAndOrderAndDetailsCount)
{
    const FamilyOrbitMember fennow{FamilyApp::fennow, "Fennow", FamilyOrbitState::running()};
    const FamilyOrbitMember own{FamilyApp::dodiZavudi, "Lumo Health", FamilyOrbitState::closed()};
    const FamilyOrbitModel model{FamilyApp::dodiZavudi, true, {fennow, own}};
    EXPECT_EQ(model.planets(), QList<FamilyOrbitMember>{fennow});
    EXPECT_NE(model, (FamilyOrbitModel{FamilyApp::dodiZavudi, true, {own, fennow}}));
    EXPECT_NE(FamilyOrbitState::attention(), FamilyOrbitState::attention("x"));

    FamilyOrbitStrings strings;
    // A hint that is set but holds a null string is not the same as no hint.
    EXPECT_NE(strings, (FamilyOrbitStrings{.centerHint = QString()}));
}

TEST(FamilyOrbitPreferences, OnlyTheExactWordChoosesAttentionInside)
{
    struct Case {
        std::optional<QString> raw;
        FamilyOrbitArrangement arrangement;
    };
    // Unset, unknown and wrongly cased values all fall back to the circle.
    const Case cases[] = {
        {std::nullopt, FamilyOrbitArrangement::circle},
        {"circle", FamilyOrbitArrangement::circle},
        {"Circle", FamilyOrbitArrangement::circle},
        {"attentionInside", FamilyOrbitArrangement::attentionInside},
        {"attentioninside", FamilyOrbitArrangement::circle},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FamilyOrbitPreferences::arrangement(c.raw), c.arrangement);

    QTemporaryDir folder;
    Platform::Defaults defaults(folder.filePath(QStringLiteral("family.json")));
    EXPECT_EQ(FamilyOrbitPreferences::arrangement(defaults), FamilyOrbitArrangement::circle);
    FamilyOrbitPreferences::setArrangement(FamilyOrbitArrangement::attentionInside, defaults);
    // What is written must be the exact word the reader accepts, or the choice would be lost at
    // the next read.
    EXPECT_EQ(defaults.string(FamilyOrbitPreferences::key()), "attentionInside");
    FamilyOrbitPreferences::setArrangement(FamilyOrbitArrangement::circle, defaults);
    EXPECT_EQ(defaults.string(FamilyOrbitPreferences::key()), "circle");
}

} // namespace

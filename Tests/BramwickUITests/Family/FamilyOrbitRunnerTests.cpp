#include "BramwickUI/Family/FamilyOrbitPreferences.h"
#include "BramwickUI/Family/FamilyOrbitRunner.h"
#include "BramwickUI/Family/FamilyOrbitSource.h"
#include "Gate.h"
#include "Platform/Defaults.h"
#include "Platform/ManualClock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace BramwickUI;
using namespace std::chrono_literals;
using BramwickTokens::FamilyApp;
using BramwickUICore::FamilyOrbitArrangement;

namespace {

// Records what the runner asks; each refresh waits for the test unless it is set to answer at once.
class FakeOrbitSource : public FamilyOrbitSource {
public:
    QStringList calls;
    bool answersAtOnce = true;
    std::shared_ptr<Gate> pending;

    FamilyOrbitModel model() const override { return {}; }
    FamilyOrbitStrings strings() const override { return {}; }
    void open() override { calls.append(QStringLiteral("open")); }
    void close() override { calls.append(QStringLiteral("close")); }
    QCoro::Task<> refresh() override
    {
        calls.append(QStringLiteral("refresh"));
        if (answersAtOnce)
            co_return;
        auto gate = pending = std::make_shared<Gate>();
        co_await gate->wait();
    }
    void select(FamilyApp) override {}
    void selectLumo() override {}
};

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
    clock.advance(1ms);
    EXPECT_EQ(source.calls, (QStringList{"open", "refresh", "refresh"}));
    runner.stop();
    EXPECT_EQ(source.calls.last(), "close");
    clock.advance(60s);
    EXPECT_EQ(source.calls, (QStringList{"open", "refresh", "refresh", "close"}));
    EXPECT_FALSE(runner.isRunning());
}

TEST_F(FamilyOrbitRunnerTest, StoppedDuringARefreshClosesOnceItReturns)
{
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
    EXPECT_NE(strings, (FamilyOrbitStrings{.centerHint = QString()}));
}

TEST(FamilyOrbitStrings, CenterHintPutsTheNameInLiterally)
{
    struct Case {
        std::optional<QString> hint;
        std::optional<QString> filled;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {"Wähle eine App neben %@", "Wähle eine App neben 50% %1$@ %n"},
        {"%1$@ bleibt offen", "50% %1$@ %n bleibt offen"},
        {"100 % ohne Platzhalter", "100 % ohne Platzhalter"},
    };
    for (const Case& c : cases) {
        FamilyOrbitStrings strings;
        strings.centerHint = c.hint;
        // A name that looks like a format stays as it is.
        EXPECT_EQ(strings.filledCenterHint("50% %1$@ %n"), c.filled);
    }
}

TEST(FamilyOrbitPreferences, OnlyTheExactWordChoosesAttentionInside)
{
    struct Case {
        std::optional<QString> raw;
        FamilyOrbitArrangement arrangement;
    };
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
    EXPECT_EQ(defaults.string(FamilyOrbitPreferences::key()), "attentionInside");
    FamilyOrbitPreferences::setArrangement(FamilyOrbitArrangement::circle, defaults);
    EXPECT_EQ(defaults.string(FamilyOrbitPreferences::key()), "circle");
}

} // namespace

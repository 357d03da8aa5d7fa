/*
 * Tests the living light: when it drifts, pauses or begins anew, when it repaints and recolours,
 * and what decides whether it shines. Views take their time, animations and window presence from
 * the fixture, so a test moves the clock or hides the window by hand and reads drift, progress and
 * sky at exact moments. Expected values come from LivingLightState, which the view has to agree
 * with. The clock starts half a minute before noon, so the first full minute is 30 seconds away.
 */
#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/AnimationClock.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Family/FamilyPreferences.h"
#include "BramwickUI/Family/LivingLight.h"
#include "BramwickUI/Family/LivingLightView.h"
#include "BramwickUICore/Family/LivingLightState.h"
#include "KitTestSupport.h"
#include "Platform/Defaults.h"
#include "Platform/WindowPresence.h"
#include "TestSupport/FakeWindowPresence.h"
#include "TestSupport/ManualClock.h"

#include <QLabel>

#include <functional>
#include <memory>

using namespace BramwickUI;
using namespace std::chrono_literals;
using Drift = LivingLightView::Drift;

namespace {

class LivingLightTest : public KitTest::KitFixture {
protected:
    // The second argument is reduced motion. It has to be off from the start, because with it on
    // the drift is none.
    void SetUp() override { pin({}, false); }
    void TearDown() override
    {
        // The preference outlives the test in its store and would decide whether the next test's
        // light shines.
        FamilyPreferences::suite().remove(FamilyPreferences::livingLightKey);
        KitFixture::TearDown();
    }

    // A size and show are enough to set the drift running; no test that uses this helper calls
    // setDrifting.
    std::unique_ptr<LivingLightView> shownView()
    {
        auto view = std::make_unique<LivingLightView>(time, animations, presence);
        view->resize(400, 300);
        view->show();
        return view;
    }

    // The order of these members matters: animations is built on time, and members are destroyed
    // in reverse, so the clock outlives it.
    Platform::ManualClock time{QDateTime(QDate(2026, 6, 1), QTime(11, 59, 30), Qt::LocalTime)};
    AnimationClock animations{time};
    Platform::FakeWindowPresence presence;
};

TEST_F(LivingLightTest, DriftsOnlyOnceLaidOutAndShowsItOnlyAtTheMinutesStep)
{
    LivingLightView view(time, animations, presence);
    view.setDrifting(true);
    EXPECT_EQ(view.drift(), Drift::none) << "no size to drift over";

    view.resize(400, 300);
    view.show();
    EXPECT_EQ(view.drift(), Drift::running);
    // 29 s lead from 11:59:30 to 11:59:59, so no minute has begun and nothing moves. One second
    // more reaches 12:00:00: one frame is requested and the progress jumps to the value for the
    // whole 30 s.
    const int before = view.driftFramesRequested();
    time.advance(29s);
    EXPECT_EQ(view.driftFramesRequested(), before) << "no repaint between two minutes";
    EXPECT_DOUBLE_EQ(view.driftProgress(), 0);
    time.advance(1s);
    EXPECT_EQ(view.driftFramesRequested(), before + 1);
    EXPECT_DOUBLE_EQ(view.driftProgress(), BramwickUICore::LivingLightState::driftProgress(30s));
}

TEST_F(LivingLightTest, PausesWhenTheWindowIsHiddenMinimisedOrInactiveAndResumesInPhase)
{
    struct Case {
        const char* what;
        bool visible, main, active;
    };
    // Each row takes away just one of the three conditions, which shows that each is enough to
    // pause the drift by itself.
    const Case cases[] = {
        {"hidden or minimised", false, true, true},
        {"another window in front", true, false, true},
        {"application inactive", true, true, false},
    };
    for (const Case& c : cases) {
        // The previous case left the clock at 12:02:00. Setting it back lets the 30 s below end on
        // a full minute again.
        time.setCurrentDateTime(QDateTime(QDate(2026, 6, 1), QTime(11, 59, 30), Qt::LocalTime));
        auto view = shownView();
        time.advance(30s);
        const double progress = view->driftProgress();
        presence.set(c.visible, c.main, c.active);
        EXPECT_EQ(view->drift(), Drift::paused) << c.what;
        // This minute passes while paused and must not count. After the last advance the clock has
        // moved 150 s since the view was shown, but the drift only 90 s.
        time.advance(60s);
        EXPECT_DOUBLE_EQ(view->driftProgress(), progress) << c.what;

        presence.set(true, true, true);
        EXPECT_EQ(view->drift(), Drift::running) << c.what;
        EXPECT_DOUBLE_EQ(view->driftProgress(), progress) << c.what << ": resumes where it stood";
        time.advance(60s);
        EXPECT_DOUBLE_EQ(view->driftProgress(), BramwickUICore::LivingLightState::driftProgress(30s + 60s))
            << c.what << ": 30 s before the pause and 60 s after it";
    }
}

TEST_F(LivingLightTest, ARepaintOverTheLightCopiesFromItsPicture)
{
    auto view = shownView();
    // Both images use one format, since QImage counts images of different formats as unequal.
    QImage full(view->size(), QImage::Format_ARGB32_Premultiplied);
    view->render(&full);
    const int drawn = view->picturesDrawn();
    QImage part(QSize(40, 30), QImage::Format_ARGB32_Premultiplied);
    // The region is given in the view's coordinates and lands at the image's origin, so it matches
    // the piece cut from the full picture at 100, 80.
    view->render(&part, QPoint(), QRegion(100, 80, 40, 30));
    EXPECT_EQ(view->picturesDrawn(), drawn) << "the picture is not drawn again for a part";
    EXPECT_EQ(part, full.copy(100, 80, 40, 30));
}

// The light is drawn ahead once the view has its size. One drawn ahead for another colour or size is
// not shown: the view paints as one made with that colour or size from the start.
TEST_F(LivingLightTest, ALightDrawnAheadIsShownOnlyWhileItStillStands)
{
    const auto rendered = [](LivingLightView& view) {
        QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
        view.render(&image);
        return image;
    };
    struct Case {
        const char* what;
        std::function<void(LivingLightView&)> change;
    };
    const Case cases[] = {
        {"another surface", [](LivingLightView& view) { view.setSurface(QColor(200, 40, 40)); }},
        {"another size", [](LivingLightView& view) { view.resize(320, 240); }},
    };
    for (const Case& c : cases) {
        auto ahead = shownView();
        c.change(*ahead);
        // The view to compare with gets the change before its first painting. The clock stands
        // still meanwhile, so sky and drift are the same for both and only a leftover picture
        // could make them differ.
        LivingLightView fresh(time, animations, presence);
        fresh.resize(400, 300);
        c.change(fresh);
        EXPECT_EQ(rendered(*ahead), rendered(fresh)) << c.what;
        // One drawing in all: rendering the changed view may not cost a second one.
        EXPECT_EQ(ahead->picturesDrawn(), 1) << c.what;
    }
}

TEST_F(LivingLightTest, HidingTheViewPausesTheDrift)
{
    auto view = shownView();
    // The window presence is left as it was, so the view's own visibility has to be what pauses
    // the drift.
    view->hide();
    EXPECT_EQ(view->drift(), Drift::paused);
    view->show();
    EXPECT_EQ(view->drift(), Drift::running);
}

TEST_F(LivingLightTest, ReduceMotionStopsTheDriftAndForgetsItsPhase)
{
    auto view = shownView();
    time.advance(5s);
    // Reduced motion gives none, not paused. A pause keeps the progress it had, while this starts
    // again from 0 once motion is allowed.
    pin({}, true);
    EXPECT_EQ(view->drift(), Drift::none);
    EXPECT_DOUBLE_EQ(view->driftProgress(), 0);
    pin({}, false);
    EXPECT_EQ(view->drift(), Drift::running);
    EXPECT_DOUBLE_EQ(view->driftProgress(), 0) << "a new begin";
}

TEST_F(LivingLightTest, MinuteTicksRecolourOnlyWhileTheWindowIsOnScreen)
{
    // From 16:29:30 the minutes run into the evening fade.
    time.setCurrentDateTime(QDateTime(QDate(2026, 6, 1), QTime(16, 29, 30), Qt::LocalTime));
    auto view = shownView();
    const auto before = view->sky();
    // The sky is asked for by the hour as a fraction: 16:29:30 is 16 + 29.5 / 60, about 16.49.
    EXPECT_EQ(before, BramwickUICore::LivingLightState::sky(16 + 29.5 / 60));
    EXPECT_TRUE(view->hasMinuteTimer());

    // The clock passes 16:30 and reaches 16:31 unseen. When the window is back, the sky has to go
    // straight to 16:31 without waiting for the tick at 16:32.
    presence.set(false, true, true);
    time.advance(90s);
    EXPECT_EQ(view->sky(), before) << "no recolouring while hidden";

    presence.set(true, true, true);
    EXPECT_EQ(view->sky(), BramwickUICore::LivingLightState::sky(16 + 31 / 60.0))
        << "the first notice recolours at once";
    time.advance(60s);
    EXPECT_EQ(view->sky(), BramwickUICore::LivingLightState::sky(16 + 32 / 60.0));
}

TEST_F(LivingLightTest, AFixedHourWinsOverTheClock)
{
    auto view = shownView();
    // The clock stands near noon, so a sky taken from it instead of the fixed hour would show in
    // the colour, at once or after the two minutes below.
    view->setFixedHour(5.25);
    EXPECT_EQ(view->sky().first, 0xC59A7AFFu);
    time.advance(120s);
    EXPECT_EQ(view->sky().first, 0xC59A7AFFu);
}

TEST_F(LivingLightTest, ADeletedViewLeavesNoTimerBehind)
{
    auto view = shownView();
    EXPECT_EQ(time.pendingTimers(), 1) << "the minute alone: the drift asks for no frames";
    view.reset();
    EXPECT_EQ(time.pendingTimers(), 0);
    // Two full minutes, 12:00 and 12:01, go by here; a callback left behind would reach the
    // deleted view.
    time.advance(120s);
}

TEST_F(LivingLightTest, ThePreferenceTheOverrideAndTheSystemDecideWhetherTheLightShines)
{
    struct Case {
        std::optional<bool> stored;
        std::optional<bool> override;
        bool reduceTransparency, highContrast, active;
    };
    // The columns are stored preference, override, reduced transparency, high contrast and the
    // result. With neither of the first two set, the light is on. The override beats the stored
    // value in both directions, as rows three and four show, but reduced transparency or high
    // contrast puts the light out even against an override of true.
    const Case cases[] = {
        {std::nullopt, std::nullopt, false, false, true},
        {false, std::nullopt, false, false, false},
        {true, false, false, false, false},
        {false, true, false, false, true},
        {false, true, true, false, false},
        {std::nullopt, true, false, true, false},
    };
    LivingLightSources sources{&time, &animations, &presence};
    for (const Case& c : cases) {
        // No stored value is a case of its own and not the same as false, so the key is removed;
        // otherwise the row before would still count.
        if (c.stored)
            FamilyPreferences::setLivingLight(*c.stored);
        else
            FamilyPreferences::suite().remove(FamilyPreferences::livingLightKey);
        Platform::AppearanceState state;
        state.reduceTransparency = c.reduceTransparency;
        state.highContrast = c.highContrast;
        pin(state, false);
        auto* content = new QLabel(QStringLiteral("Inhalt"));
        std::unique_ptr<LivingLightRoot> root(
            familyLivingLight(content, BramwickTokens::FamilyApp::dodiZavudi, std::nullopt, c.override, sources));
        EXPECT_EQ(root->light()->isActive(), c.active) << c.stored.value_or(-1) << c.override.value_or(-1);
        EXPECT_EQ(familyLightActive(content), c.active);
    }
}

TEST_F(LivingLightTest, TheLightFollowsThePreferenceWrittenElsewhere)
{
    LivingLightSources sources{&time, &animations, &presence};
    auto* content = new QWidget;
    std::unique_ptr<LivingLightRoot> root(
        familyLivingLight(content, BramwickTokens::FamilyApp::dodiZavudi, {}, {}, sources));
    EXPECT_TRUE(familyLightActive(content));
    FamilyPreferences::setLivingLight(false);
    EXPECT_FALSE(familyLightActive(content));
    // The root is not shown in this test, so isVisible would be false either way. isVisibleTo
    // tells whether the view itself is hidden inside the light.
    EXPECT_FALSE(root->light()->view()->isVisibleTo(root->light()));
}

TEST_F(LivingLightTest, TheLightTakesNoClicks)
{
    auto view = shownView();
    EXPECT_TRUE(view->testAttribute(Qt::WA_TransparentForMouseEvents));
}

} // namespace

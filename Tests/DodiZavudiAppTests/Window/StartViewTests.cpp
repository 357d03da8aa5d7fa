/*
 * Drives the start view from its empty first second through progress to failure and checks the
 * shown state, the visible buttons, the texts and the announcements. Each test builds a model from
 * a fake core setup first and then a view that refers to it. The view runs on its own manual
 * clock, so its one-second delay passes only when a test advances it. Failures come from the
 * model: a test starts it and calls tick() until the model reports a failed load or a failed core.
 */
#include "../CoreModelFixture.h"
#include "WindowRender.h"

#include "DodiZavudiApp/Window/StartView.h"
#include "DodiZavudiKit/Texts/FallbackTexts.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "Platform/Announcer.h"
#include "TestSupport/AccessibleLookup.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/RecordingAnnouncer.h"

#include <QTest>

using namespace DodiZavudiKit;
using DodiZavudiApp::StartView;
using namespace std::chrono_literals;

namespace {

class StartViewTest : public CoreModelFixture {
protected:
    // The recorder becomes the shared announcer before a test builds its view, so whatever the
    // view announces ends up in announcer.announced.
    void SetUp() override { Platform::Announcer::setShared(&announcer); }
    void TearDown() override
    {
        // The shared pointer refers to a member of this fixture, and the next test gets a new
        // fixture object; left set, it would dangle.
        Platform::Announcer::setShared(nullptr);
        CoreModelFixture::TearDown();
    }

    QString english(FallbackKey key) const
    {
        return FallbackTexts::textWithApp(key, QStringLiteral("en"), QStringLiteral("Lumo Health"));
    }
    // The view's button that reads the English text of `key`.
    QWidget* button(const StartView& view, FallbackKey key) const
    {
        return TestSupport::widgetNamed(&view, english(key), QAccessible::Button);
    }

    // Gives up after ten ticks, so a model that never reports the failure cannot loop forever. A
    // failed ASSERT ends only this helper; the calling test goes on.
    void failLoading()
    {
        model->start();
        ASSERT_TRUE(TestSupport::waitUntil([&] { return model->state().isRunning(); }));
        for (int n = 0; n < 10 && !model->loadFailed(); ++n)
            tick();
        ASSERT_TRUE(model->loadFailed());
    }

    Platform::RecordingAnnouncer announcer;
    Platform::ManualClock viewClock;
};

TEST_F(StartViewTest, StaysEmptyForOneSecondThenShowsProgress)
{
    model = std::make_unique<CoreModel>(fakeCoreSetup());
    StartView view(*model, {}, viewClock);
    view.show();
    EXPECT_EQ(view.shownName(), QStringLiteral("empty"));
    // 999 ms and then 1 ms test both sides of the limit: still empty just before 1000 ms, progress
    // exactly at it.
    viewClock.advance(999ms);
    EXPECT_EQ(view.shownName(), QStringLiteral("empty"));
    viewClock.advance(1ms);
    EXPECT_EQ(view.shownName(), QStringLiteral("progress"));
    EXPECT_FALSE(view.showsPreparingLine()) << "the core is not preparing";
    renderWindow(view, QStringLiteral("start-progress"));
}

TEST_F(StartViewTest, AViewGoneBeforeTheSecondGivesItsTimerBack)
{
    model = std::make_unique<CoreModel>(fakeCoreSetup());
    // make_unique cannot deduce a type from {}, so the empty factory is spelled out here.
    auto view = std::make_unique<StartView>(*model, StartView::FeedbackButtonFactory(), viewClock);
    view->show();
    EXPECT_EQ(viewClock.pendingTimers(), 1);
    // A timer still pending after this would fire into a destroyed view.
    view.reset();
    EXPECT_EQ(viewClock.pendingTimers(), 0);
}

TEST_F(StartViewTest, ALoadFailureOffersRetryQuitAndFeedbackAndIsAnnouncedOnce)
{
    model = std::make_unique<CoreModel>(fakeCoreSetup());
    // Declared before the view because the factory given to the view writes to it by reference.
    QString feedbackLabel;
    StartView view(
        *model,
        [&](const QString& label, QWidget*) -> QWidget* {
            feedbackLabel = label;
            return new QWidget;
        },
        viewClock);
    view.show();
    failLoading();
    EXPECT_EQ(view.shownName(), QStringLiteral("failure"));
    QWidget* retry = button(view, FallbackKey::retry);
    QWidget* restart = button(view, FallbackKey::restart);
    QWidget* quit = button(view, FallbackKey::quit);
    ASSERT_TRUE(retry && restart && quit);
    // isVisibleTo asks about visibility relative to the view. The hidden restart button exists all
    // the while, so the same pointers serve for the switch further down.
    EXPECT_TRUE(retry->isVisibleTo(&view));
    EXPECT_FALSE(restart->isVisibleTo(&view));
    EXPECT_TRUE(quit->isVisibleTo(&view));
    EXPECT_EQ(feedbackLabel, english(FallbackKey::menuFeedback));
    EXPECT_EQ(announcer.announced, QStringList{english(FallbackKey::coreFailed)});
    renderWindow(view, QStringLiteral("start-failed-load"));

    // The core stopped as well: restart instead of retry, and the same message is not announced again.
    model->setCoreStopped(true);
    EXPECT_FALSE(retry->isVisibleTo(&view));
    EXPECT_TRUE(restart->isVisibleTo(&view));
    EXPECT_EQ(announcer.announced.size(), 1);
    // With the core no longer stopped only the load failure remains, which makes retry the button
    // to click again.
    model->setCoreStopped(false);

    QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
    EXPECT_FALSE(model->loadFailed()) << "the retry clears the failure at once";
    EXPECT_NE(view.shownName(), QStringLiteral("failure"));
}

TEST_F(StartViewTest, AFailedCoreOffersRestart)
{
    CoreModel::Setup s = fakeCoreSetup(R"([{"exitAfterMs":0,"exitCode":1}])");
    // With no restarts allowed, the single exit with code 1 is enough to bring the model to
    // Failed.
    s.maxRestarts = 0;
    model = std::make_unique<CoreModel>(std::move(s));
    StartView view(*model, {}, viewClock);
    view.show();
    model->start();
    ASSERT_TRUE(TestSupport::waitUntil([&] {
        tick();
        return model->state().kind == CoreState::Kind::Failed;
    }));
    EXPECT_EQ(view.shownName(), QStringLiteral("failure"));
    QWidget* restart = button(view, FallbackKey::restart);
    QWidget* retry = button(view, FallbackKey::retry);
    ASSERT_TRUE(restart && retry);
    // The reverse of a load failure with a running core: a failed core leaves nothing to load
    // from, so restart takes the place of retry.
    EXPECT_TRUE(restart->isVisibleTo(&view));
    EXPECT_FALSE(retry->isVisibleTo(&view));
}

TEST_F(StartViewTest, TextsFollowTheRememberedAppLocale)
{
    model = std::make_unique<CoreModel>(fakeCoreSetup());
    StartView view(*model, {}, viewClock);
    EXPECT_EQ(view.text(FallbackKey::quit), english(FallbackKey::quit)) << "the preferred language without a cache";
    // Stored after the view was built, so the language cannot be fixed at construction. The region
    // is dropped: fr-CH gives the text of fr.
    defaults.setString(LaunchCache::appLocaleKey, QStringLiteral("fr-CH"));
    EXPECT_EQ(view.text(FallbackKey::quit),
              FallbackTexts::textWithApp(FallbackKey::quit, QStringLiteral("fr"), QStringLiteral("Lumo Health")));
}

} // namespace

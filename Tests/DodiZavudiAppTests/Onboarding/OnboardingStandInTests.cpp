#include "CoreModelFixture.h"

#include "DodiZavudiApp/Onboarding/OnboardingWindow.h"
#include "DodiZavudiKit/Core/Client/CoreClient.h"

#include "BramwickUI/AnimationClock.h"
#include "Platform/Sounds.h"
#include "Platform/WindowFront.h"
#include "TestSupport/RecordingWindowFront.h"

using namespace DodiZavudiKit;
using namespace DodiZavudiApp;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Notes the names instead of playing them, which lets the test check which sounds were asked for
// and how often.
class SilentSounds final : public Platform::Sounds {
public:
    void play(const QString& name) override { played.append(name); }
    QStringList played;
};

class OnboardingStandInTest : public CoreModelFixture {};

QCoro::Task<WelcomeStatus> askWelcome(CoreProcess& process)
{
    // The connection is awaited on each call, so a question can be asked again and again, as the
    // last check of the test does.
    auto connection = co_await process.connection();
    co_return co_await CoreClient(connection).welcomeStatus(10s);
}

QCoro::Task<> startDemo(CoreProcess& process)
{
    auto connection = co_await process.connection();
    co_await CoreClient(connection).startDemo(10s);
}

} // namespace

// A first start against the stand-in core in a temporary home: the welcome, the three sources
// skipped, the dashboard opened; afterwards the core counts the user as welcomed.
TEST_F(OnboardingStandInTest, FromWelcomeToDoneTheCoreCountsTheUserWelcomed)
{
    // Page changes finish at once, so the test can go from page to page without waiting.
    BramwickUI::AnimationClock::shared().setInstant(true);
    CoreModel::Setup s = setup();
    s.clock = &Platform::Clock::system();
    s.adjustLaunch = [](CoreLaunch& launch) {
        launch.dataKey = [] {
            return KeyLaunchPlan::Decision::start(Platform::SecretBytes::copyOf(QByteArray(32, 'k')));
        };
    };
    model = std::make_unique<CoreModel>(std::move(s));
    model->start();
    // The dashboard store can exist before it has a view, so both are waited for.
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return model->settings() && model->dashboard() && model->dashboard()->view(); }, 30s));
    const WelcomeStatus before = TestSupport::runTask(askWelcome(model->process()), 10s);
    // Without this check the last one would also pass for a core that counted the user as welcomed
    // from the start.
    ASSERT_FALSE(before.welcomed);

    // Stored as accepted beforehand, so no terms page stands between the welcome and the sources.
    defaults.setString(u"termsAcceptedVersion"_s, u"2026-12-05"_s);
    // This and the helpers below are declared before the window, which gets plain pointers to
    // them, so they outlive it.
    CoreOnboardingModel onboarding(*model);
    AppMover mover;
    SilentSounds sounds;
    Platform::RecordingWindowFront front;
    OnboardingWindow::Setup windowSetup;
    windowSetup.model = &onboarding;
    windowSetup.mover = &mover;
    windowSetup.sounds = &sounds;
    windowSetup.defaults = &defaults;
    windowSetup.front = &front;
    windowSetup.workspace = &workspace;
    windowSetup.motion.reduceMotion = [] { return true; };
    OnboardingWindow window(windowSetup);
    window.show();
    // The open onboarding hears the core's events: a change of the data reloads where it came from.
    ASSERT_FALSE(window.flow().lumoOrigin());
    // Changes the core's data behind the window's back; only an event from the core can make the
    // flow load the origin it did not have before.
    TestSupport::runTask(startDemo(model->process()), 10s);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return window.flow().lumoOrigin().has_value(); }, 10s));
    EXPECT_EQ(window.flow().pages().first(), OnboardingPage::of(OnboardingPage::Kind::welcome));
    window.leaveWelcome();
    for (OnboardingSource source : {OnboardingSource::apple, OnboardingSource::accounts, OnboardingSource::files})
        window.flow().skip(source);
    ASSERT_EQ(window.flow().page(), OnboardingPage::of(OnboardingPage::Kind::done));
    // Reaching the done page plays one sound, and skipping the sources plays none.
    EXPECT_EQ(sounds.played, QStringList{u"Hero"_s});
    window.finish(false);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(model->dashboard()->welcome(), WelcomeState::hidden);

    // The window closes at once while the core may hear of it a little later, so the question is
    // repeated until the answer changes.
    ASSERT_TRUE(
        TestSupport::waitUntil([&] { return TestSupport::runTask(askWelcome(model->process()), 10s).welcomed; }, 10s));
}

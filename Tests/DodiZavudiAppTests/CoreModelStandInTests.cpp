#include "CoreModelFixture.h"

#include <QElapsedTimer>

#include <signal.h>

using namespace DodiZavudiKit;
using DodiZavudiApp::CoreModel;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The model over the bundled stand-in core, on the real clock.
class CoreModelStandInTest : public CoreModelFixture {
protected:
    // Looks for the core's script first, so a missing bundle fails at once with its own message
    // and not after the 30-second wait.
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(TestSupport::bundleDir() + u"/Resources/core/lumo-health-core.mjs"_s))
            << "the bundle holds no stand-in core";
        model = std::make_unique<CoreModel>(standInSetup());
        model->start();
        ASSERT_TRUE(TestSupport::waitUntil([&] { return storesLoaded(); }, 30s)) << "the stores did not load";
    }

    // Tests each store pointer before its content, as the stores do not exist until the model has
    // made them.
    bool storesLoaded() const
    {
        return model->settings() && model->settings()->snapshot() && model->dashboard() && model->dashboard()->view() &&
               model->widgetBoard();
    }
};

TEST_F(CoreModelStandInTest, MakesTheStoresOnceAndTheyFollowACrashedAndRestartedCore)
{
    EXPECT_TRUE(model->messages());
    EXPECT_TRUE(model->state().isRunning());
    EXPECT_FALSE(model->loadFailed());
    EXPECT_EQ(model->backupAvailable(), !model->dashboard()->view()->demo) << "no backup of demo data";
    // Kept to compare addresses after the restart; the later waits also go through these old
    // pointers, which a replaced store would leave dangling.
    SettingsStore* settings = model->settings();
    DashboardStore* dashboard = model->dashboard();

    ASSERT_EQ(model->process().readyCount(), 1);
    // Kill the core as a crash would; the supervisor restarts it and the stores reload.
    const pid_t core = model->process().corePid();
    // A pid of 0 or below would make kill() signal a whole group of processes, the test's own
    // among them.
    ASSERT_GT(core, 0);
    ASSERT_EQ(::kill(core, SIGKILL), 0);
    // The count includes the first start, so 2 means one restart.
    ASSERT_TRUE(
        TestSupport::waitUntil([&] { return model->process().readyCount() == 2 && model->state().isRunning(); }, 20s));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !dashboard->loading() && dashboard->view(); }, 20s));
    EXPECT_EQ(model->settings(), settings) << "no second settings store";
    EXPECT_EQ(model->dashboard(), dashboard) << "no second dashboard store";
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !settings->busy() && settings->snapshot().has_value(); }, 10s));
}

TEST_F(CoreModelStandInTest, ABackupIsMadeAndRestoredThroughTheModel)
{
    const QString file = home.filePath(u"data.lumohealthbackup"_s);
    EXPECT_EQ(TestSupport::runTask(model->backup().create(file, u"correct horse"_s), 60s),
              BackupResult::of(BackupResult::Kind::created));
    ASSERT_TRUE(QFile::exists(file));
    // The wrong password comes first, so the restore after it also shows that a refused attempt
    // leaves the file usable.
    EXPECT_EQ(TestSupport::runTask(model->backup().restore(file, u"wrong horse"_s), 60s).kind,
              BackupResult::Kind::wrongPassword);
    EXPECT_EQ(TestSupport::runTask(model->backup().restore(file, u"correct horse"_s), 60s).kind,
              BackupResult::Kind::restored);
}

TEST_F(CoreModelStandInTest, AnAppearanceChangeReloadsTheSettingsAndIsRememberedForTheNextLaunch)
{
    TestSupport::runTask(model->settings()->setAppearance(u"light"_s), 20s);
    // The end of the task is not taken as proof of the reload; the snapshot is polled until it
    // carries the new value.
    ASSERT_TRUE(
        TestSupport::waitUntil([&] { return model->settings()->snapshot()->settings.appearance == u"light"_s; }, 10s));
    EXPECT_EQ(model->surfaceChoice(), SurfaceChoice::light);
    EXPECT_EQ(appearance.appChoice(), Platform::Appearance::AppChoice::light);
    EXPECT_FALSE(appearance.dark());
    // This remembered value is what a model without loaded settings takes its surface from.
    EXPECT_EQ(model->launchCache().surface(), SurfaceChoice::light);
}

TEST_F(CoreModelStandInTest, StopsWithinFiveSeconds)
{
    QElapsedTimer timer;
    timer.start();
    // The limit of 10 s lies above the 5 s checked below, so a stop of 7 s, say, fails on the
    // measured time and not on the wait.
    TestSupport::runTask(model->process().stop(), 10s);
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_TRUE(model->process().events().isFinished());
}

} // namespace

namespace {

class CoreModelLastLanguageTest : public CoreModelFixture {};

// The texts of the language the last launch showed are asked for beside the settings, and kept only
// when the settings still name that language: here the one the system prefers.
TEST_F(CoreModelLastLanguageTest, TheTextsAreThoseOfTheLanguageTheSettingsName)
{
    for (const QString& last : {u"en-US"_s, u"de"_s}) {
        defaults.setString(LaunchCache::appLocaleKey, last);
        model = std::make_unique<CoreModel>(standInSetup());
        model->start();
        ASSERT_TRUE(TestSupport::waitUntil([&] { return model->messages().has_value(); }, 30s)) << last.toStdString();
        EXPECT_EQ(model->messages()->locale(), u"en-US"_s) << "the last launch showed " << last.toStdString();
        // Stopped before the model goes, so the next pass starts with a core of its own.
        TestSupport::runTask(model->process().stop(), 10s);
        model.reset();
    }
}

} // namespace

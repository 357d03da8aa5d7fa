/*
 * Drives the auto-sync of a running CoreModel with a clock the tests move by hand. One test walks
 * through the conditions that hold an attempt back until real data allows the repair; the other
 * moves the clock over midnight and counts dashboard loads. Both lean on SetUp having waited for
 * the first dashboard view, since they read it directly.
 */
#include "CoreModelFixture.h"

#include "DodiZavudiKit/Dashboard/DataFixPlan.h"

using namespace DodiZavudiKit;
using DodiZavudiApp::AutoSyncController;
using DodiZavudiApp::CoreModel;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Auto-sync over the stand-in core, on the manual clock.
class AutoSyncControllerTest : public CoreModelFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(TestSupport::bundleDir() + u"/Resources/core/lumo-health-core.mjs"_s));
        clock.setCurrentDateTime(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
        CoreModel::Setup s = setup();
        s.adjustLaunch = [](CoreLaunch& launch) {
            launch.dataKey = [] {
                return KeyLaunchPlan::Decision::start(Platform::SecretBytes::copyOf(QByteArray(32, 'k')));
            };
        };
        model = std::make_unique<CoreModel>(std::move(s));
        model->start();
        ASSERT_TRUE(TestSupport::waitUntil(
            [&] {
                return model->settings() && model->settings()->snapshot() && model->dashboard() &&
                       model->dashboard()->view();
            },
            30s));
        settle();
    }

    // The condition never holds, so the wait runs its full 300 ms. This serves checks that nothing
    // happened, where there is no state to wait for.
    void settle()
    {
        TestSupport::waitUntil([] { return false; }, 300ms);
    }

    // checkSoon only requests a check; its outcome can be read after settling.
    void checkNow()
    {
        model->autoSync().checkSoon();
        settle();
    }

    DashboardStore& dashboard() { return *model->dashboard(); }
};

TEST_F(AutoSyncControllerTest, HoldsBackUntilTheGateIsReadyAndRepairsOnceRealDataShows)
{
    checkNow();
    EXPECT_FALSE(model->autoSync().lastAttempt()) << "the fetch gate is not ready";

    if (!dashboard().view()->demo)
        TestSupport::runTask(dashboard().startDemo(), 20s);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return dashboard().view() && dashboard().view()->demo; }, 20s));
    dashboard().setFetchGateReady(true);
    // Two triggers, so that demo data is seen to hold back a repeated check as well as the first.
    for (int n = 0; n < 2; ++n)
        checkNow();
    EXPECT_FALSE(model->autoSync().lastAttempt()) << "demo data on screen";
    EXPECT_FALSE(model->autoSync().dataFixDone());
    EXPECT_EQ(model->launchCache().dataFixVersion(), 0);

    TestSupport::runTask(dashboard().stopDemo(), 20s);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return dashboard().view() && !dashboard().view()->demo; }, 20s));
    checkNow();
    // The repair finishes some time after the check. Its version, still 0 under demo data, is then
    // found in the launch cache.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return model->autoSync().dataFixDone(); }, 20s));
    EXPECT_EQ(model->launchCache().dataFixVersion(), DataFixPlan::current);
    // Without a source the store cannot start a sync: the attempt is not kept, so the next trigger may try.
    EXPECT_FALSE(dashboard().view()->canSync);
    EXPECT_FALSE(model->autoSync().lastAttempt());
}

TEST_F(AutoSyncControllerTest, CrossingMidnightReloadsTheDashboardWithoutSyncing)
{
    dashboard().setFetchGateReady(true);
    dashboard().setLumoWrites(true); // no sync can start
    int loads = 0;
    // The signal comes for both the start and the end of a load; counting only the start makes one
    // load count once.
    QObject::connect(&dashboard(), &DashboardStore::loadingChanged, [&] { loads += dashboard().loading() ? 1 : 0; });
    // From 12:00 this reaches 23:59 on the same day, so nothing may load. The next two minutes
    // lead to 00:01, and exactly one load must follow.
    clock.advance(11h + 59min);
    settle();
    EXPECT_EQ(loads, 0);
    clock.advance(2min);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return loads == 1; }, 10s));
    EXPECT_FALSE(model->autoSync().lastAttempt());
}

} // namespace

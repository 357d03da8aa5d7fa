/*
 * Runs the relaunch sequence on a model over the fake core, with the process-wide termination hook
 * replaced by a counter so that the test process survives. Two overlapping requests must give one
 * new instance and one termination; a new instance that fails to start must leave this one
 * running.
 */
#include "../CoreModelFixture.h"

#include "DodiZavudiApp/AppRelaunch.h"

using DodiZavudiApp::AppRelaunch;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

class AppRelaunchTest : public CoreModelFixture {
protected:
    void SetUp() override
    {
        model = std::make_unique<CoreModel>(fakeCoreSetup());
        AppRelaunch::terminate() = [this] { ++terminated; };
    }
    void TearDown() override
    {
        // The lambda from SetUp holds this fixture, so the hook must stop referring to it before
        // the fixture is destroyed.
        AppRelaunch::terminate() = [] { QCoreApplication::quit(); };
        CoreModelFixture::TearDown();
    }
    int terminated = 0;
};

TEST_F(AppRelaunchTest, TwoRequestsRunOneSequenceThatEndsThisInstance)
{
    model->start();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return model->process().state().isRunning(); }, 10s));
    auto first = AppRelaunch::relaunch(*model);
    auto second = AppRelaunch::relaunch(*model);
    EXPECT_TRUE(AppRelaunch::running());
    TestSupport::runTask(std::move(first), 10s);
    TestSupport::runTask(std::move(second), 1s);
    EXPECT_EQ(workspace.relaunches, QList<QStringList>{{u"--relaunch"_s}});
    EXPECT_TRUE(TestSupport::waitUntil([&] { return terminated == 1; }, 1s));
    EXPECT_FALSE(model->coreStopped());
    EXPECT_FALSE(AppRelaunch::running());
}

TEST_F(AppRelaunchTest, ANewInstanceThatCannotStartLeavesThisOneWithItsCoreStopped)
{
    workspace.relaunchesSucceed = false;
    TestSupport::runTask(AppRelaunch::relaunch(*model), 10s);
    // The condition is never true, so this only lets 50 ms pass in which a late termination would
    // be counted.
    TestSupport::waitUntil([] { return false; }, 50ms);
    EXPECT_EQ(terminated, 0);
    EXPECT_TRUE(model->coreStopped());
    EXPECT_EQ(logged(u"Neustart fehlgeschlagen: POSIX 2"_s), 1);
}

} // namespace

#include "DodiZavudiKit/Core/CoreProcess.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/TestPaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

using namespace DodiZavudiKit;
using namespace std::chrono_literals;

namespace {

// A data-key step that blocks as a locked keyring does, against the scripted fake core.
class CoreProcessKeyStepTest : public ::testing::Test {
protected:
    static constexpr auto keyStepTime = 3s;

    void SetUp() override
    {
        node = QStandardPaths::findExecutable(u"node"_qs);
        ASSERT_FALSE(node.isEmpty()) << "node not found";
        QDir().mkpath(dir.path() + u"/user"_qs);
    }

    std::unique_ptr<CoreProcess> makeProcess(std::chrono::milliseconds keyStep = keyStepTime)
    {
        CoreLaunch launch;
        launch.nodeURL = node;
        launch.scriptURL = TestSupport::fixturesDir() + u"/cores/fake-core.mjs"_qs;
        launch.userData = dir.path() + u"/user"_qs;
        launch.appData = dir.path() + u"/app"_qs;
        launch.systemLocale = u"de-CH"_qs;
        launch.appVersion = u"1.2.3"_qs;
        // Captures a text, as the application's plan captures its data root.
        launch.dataKey = [root = launch.appData, keyStep] {
            std::this_thread::sleep_for(keyStep);
            return KeyLaunchPlan::Decision::start(Platform::SecretBytes::copyOf(QByteArray(32, 'K')));
        };
        return std::make_unique<CoreProcess>(std::move(launch), 0, 60, u"test"_qs, &CoreRestartPolicy::delay, clock);
    }

    qsizetype launchesRecorded() const
    {
        QFile file(dir.path() + u"/user/launches.jsonl"_qs);
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    }

    QTemporaryDir dir;
    QString node;
    Platform::ManualClock clock;
};

// Measures the longest pause of the event loop while it exists.
struct LoopGapMeter {
    QTimer tick;
    QElapsedTimer since;
    qint64 longest = 0;

    LoopGapMeter()
    {
        since.start();
        QObject::connect(&tick, &QTimer::timeout, [this] { longest = std::max(longest, since.restart()); });
        tick.start(5);
    }
};

TEST_F(CoreProcessKeyStepTest, ASlowKeyStepKeepsTheEventLoopRunningAndTheReadyWaitStartsAfterIt)
{
    auto process = makeProcess();
    LoopGapMeter meter;
    QCoro::Task<CoreProcess::Connection> starting = process->start();
    TestSupport::waitUntil([] { return false; }, 1s);
    EXPECT_EQ(process->state(), CoreState::starting());
    // The manual clock has not moved: the 10 s for a ready core cannot have run out in the key step.
    const CoreProcess::Connection connection = TestSupport::runTask(std::move(starting), 10s);
    ASSERT_TRUE(connection);
    EXPECT_TRUE(process->state().isRunning());
    // A blocking key step would stall the loop for its full 3 s; the bound leaves room for a loaded machine.
    EXPECT_LT(meter.longest, 500) << "longest event-loop gap in ms";
    TestSupport::runTask(process->stop());
}

TEST_F(CoreProcessKeyStepTest, StoppingDuringTheKeyStepNeverWritesTheKey)
{
    auto process = makeProcess();
    QCoro::Task<CoreProcess::Connection> starting = process->start();
    TestSupport::waitUntil([] { return false; }, 500ms);
    TestSupport::runTask(process->stop(), 10s);
    EXPECT_THROW(TestSupport::runTask(std::move(starting), 10s), CoreProcessError);
    EXPECT_EQ(launchesRecorded(), 0); // the fake core records its launch only once it read a key line
}

// The core waits for its key line before it starts; a GUI thread busy building windows when the key
// is known must not hold the line back.
TEST_F(CoreProcessKeyStepTest, TheKeyLineGoesOutWhileTheGUIThreadIsBusy)
{
    auto process = makeProcess(100ms);
    QCoro::Task<CoreProcess::Connection> starting = process->start();
    QElapsedTimer busy;
    busy.start();
    while (launchesRecorded() == 0 && busy.elapsed() < 10000)
        std::this_thread::sleep_for(20ms); // no events are processed meanwhile
    EXPECT_EQ(launchesRecorded(), 1);
    ASSERT_TRUE(TestSupport::runTask(std::move(starting), 10s));
    TestSupport::runTask(process->stop());
}

} // namespace

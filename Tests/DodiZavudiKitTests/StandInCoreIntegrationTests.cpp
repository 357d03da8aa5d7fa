/*
 * Runs the bundled core as a process and talks to it through its client, so that start, settings,
 * texts, events, restart and backup are checked end to end. SetUp redirects the bundle lookup,
 * launches the process and keeps the client of that first connection. Tests send calls through the
 * client but read announcements from the process's event stream. A restart yields a new connection
 * and therefore needs a new client. TearDown stops the process and undoes the redirected lookup,
 * which is global state.
 */
#include "DodiZavudiKit/Core/Client/CoreClient.h"
#include "DodiZavudiKit/Core/CoreProcess.h"
#include "Platform/BundleInfo.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/StandInCore.h"
#include "TestSupport/TestPaths.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace std::chrono_literals;

namespace {

// The bundled stand-in core, started the way the app starts it: through CoreProcess, with the runtime
// and script found in the bundle's resources, a fresh user-data folder and a data key on its input.
class StandInCoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString bundle = TestSupport::bundleDir();
        // Has to precede the main() call below, which would otherwise give the resources of the
        // test program's own bundle.
        Platform::BundleInfo::setMainForTesting(Platform::BundleInfo({}, bundle, bundle + u"/Resources"_qs));
        const QString core = Platform::BundleInfo::main().resourcesPath() + u"/core"_qs;
        ASSERT_TRUE(QFile::exists(core + u"/lumo-health-core.mjs"_qs)) << "no bundled core; is DZ_BUNDLE_DIR set?";

        // core is captured by reference, so this lambda is usable only while SetUp runs. The
        // dataKey lambda inside captures nothing and can be called later.
        standIn = std::make_unique<TestSupport::StandInCore>(3, [&core](CoreLaunch& launch) {
            launch.nodeURL = core + u"/node"_qs;
            launch.scriptURL = core + u"/lumo-health-core.mjs"_qs;
            launch.systemLocale = u"de-CH"_qs;
            launch.appVersion = u"1.0"_qs;
            // Gives the same 32 bytes on each call, so a later start that asks gets the key of the
            // first.
            launch.dataKey = [] {
                return KeyLaunchPlan::Decision::start(Platform::SecretBytes::copyOf(QByteArray(32, '\x5a')));
            };
        });
        process = standIn->process.get();
        client.emplace(TestSupport::runTask(process->start(), 20s));
    }

    void TearDown() override
    {
        // process is still null when the ASSERT in SetUp failed, since gtest runs TearDown even
        // then.
        if (process)
            TestSupport::runTask(process->stop());
        // Without this the override would leak into later tests of the same program.
        Platform::BundleInfo::setMainForTesting(std::nullopt);
    }

    // The next republished event with this name; earlier ones are skipped.
    std::optional<CoreEvent> nextEvent(const QString& name)
    {
        // Reading consumes: events passed over here are gone for later calls, so a test must ask
        // for names in the order they arrive. An ended stream gives nullopt and ends the loop.
        while (std::optional<CoreEvent> event = TestSupport::runTask(process->events().next()))
            if (event->name == name)
                return event;
        return std::nullopt;
    }

    std::unique_ptr<TestSupport::StandInCore> standIn;
    // Borrowed from standIn, which owns the process.
    CoreProcess* process = nullptr;
    std::optional<CoreClient> client;
};

TEST_F(StandInCoreTest, StartsReadyAndAnswersHelloSettingsAndTexts)
{
    ASSERT_TRUE(process->state().isRunning());
    const CoreHello hello = TestSupport::runTask(client->hello());
    EXPECT_EQ(hello.protocolVersion, 1);
    // The running state carries a version, and it must be the one the core itself reports in its
    // hello.
    EXPECT_EQ(process->state(), CoreState::running(hello.coreVersion));
    EXPECT_EQ(hello.appName, u"Lumo Health"_qs);

    const std::optional<CoreEvent> progress = nextEvent(u"startup.progress"_qs);
    ASSERT_TRUE(progress.has_value());
    EXPECT_TRUE(progress->data.ifObject());

    const CoreSettingsSnapshot settings = TestSupport::runTask(client->settings(10s));
    EXPECT_EQ(settings.resolvedAppLocale, u"de-CH"_qs); // the system locale of the launch
    // Follows from the fresh user-data folder, in which nothing has been stored yet.
    EXPECT_FALSE(settings.welcomed);
    EXPECT_NE(settings.sharedStoreState, u"locked"_qs);

    const Messages german = TestSupport::runTask(client->messages(u"de"_qs));
    EXPECT_EQ(german.locale(), u"de"_qs);
    EXPECT_EQ(german.text(u"health.about.3"_qs, {}, u"Lumo Health"_qs),
              u"Lumo Health ist kein Medizinprodukt und gibt keinen medizinischen Rat."_qs);
    const Messages english = TestSupport::runTask(client->messages(u"en"_qs));
    // Compares the number of keys, not the keys themselves; the next check makes sure that the
    // English table is not the German one under another name.
    EXPECT_EQ(english.table().keys().size(), german.table().keys().size());
    EXPECT_NE(english.table().value(u"health.about.3"_qs), german.table().value(u"health.about.3"_qs));
}

TEST_F(StandInCoreTest, ASettingsActionIsAnsweredAnnouncedAndKeptAcrossARestart)
{
    const ActionResult result = TestSupport::runTask(client->action(u"appearance"_qs, JSONValue(u"dark"_qs), {}, 10s));
    EXPECT_TRUE(result.ok);
    const std::optional<CoreEvent> changed = nextEvent(u"settings.changed"_qs);
    ASSERT_TRUE(changed.has_value());
    // The event names what changed but not the new value, so the snapshot is read next to see it.
    EXPECT_EQ(changed->data, JSONValue(JSONValue::Object{{u"kind"_qs, u"appearance"_qs}}));
    EXPECT_EQ(TestSupport::runTask(client->snapshot(10s)).settings.appearance, u"dark"_qs);

    process->restart();
    // Asks the process for the new connection, because client still holds the one from before the
    // restart.
    const CoreClient restarted(TestSupport::runTask(process->connection(), 20s));
    EXPECT_NE(restarted.connection(), client->connection());
    // One for the start in SetUp and one for the restart.
    EXPECT_EQ(process->readyCount(), 2);
    // Answered by the second run, so the value outlived the process that accepted it.
    EXPECT_EQ(TestSupport::runTask(restarted.snapshot(10s)).settings.appearance, u"dark"_qs);
}

TEST_F(StandInCoreTest, ABackupIsRefusedWithAWrongPasswordAndRestoredWithItsOwn)
{
    const QString file = standIn->folder.filePath(u"backup.lumo"_qs);
    TestSupport::runTask(client->backupCreate(file, u"correct horse"_qs), 60s);
    ASSERT_TRUE(QFile::exists(file));
    try {
        TestSupport::runTask(client->backupRestore(file, u"wrong horse"_qs), 60s);
        // Records the failure without leaving the test, so the right password is still tried
        // below. An exception of another type is not caught here and fails the test.
        ADD_FAILURE() << "a wrong password restored the backup";
    } catch (const RPCError& error) {
        EXPECT_EQ(error, RPCError(-32000, u"wrong_password"_qs));
    }
    // A refusal would throw; any result from zero up passes, so the test does not depend on how
    // much a fresh folder puts into the backup.
    EXPECT_GE(TestSupport::runTask(client->backupRestore(file, u"correct horse"_qs), 60s), 0);
}

} // namespace

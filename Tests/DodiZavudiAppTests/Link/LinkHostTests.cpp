/*
 * Puts a link host beside a core model and follows the writer role from the host's writer store
 * through its gate to the dashboard store, the settings store and the log. The model has to exist
 * first, because a host is built on the model's process, and the host is then handed back to the
 * model with setLink. Tests that need the whole chain call startAll and wait for its effects in
 * real time. The rest look at a role stored by an earlier host, at the update responder on its own
 * and at the socket's fallback folder.
 */
#include "../CoreModelFixture.h"

#include "DodiZavudiApp/Link/HealthUpdateResponder.h"
#include "DodiZavudiApp/Link/LinkHost.h"

#include "BramwickLinkCore/Writer/WriterStore.h"

#include <QSignalSpy>

using namespace DodiZavudiKit;
using BramwickLinkCore::LinkUpdateAnswer;
using BramwickLinkCore::WriterMode;
using DodiZavudiApp::CoreModel;
using DodiZavudiApp::LinkHost;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// A link host beside a model over the bundled stand-in core, in a temporary home.
class LinkHostTest : public CoreModelFixture {
protected:
    void SetUp() override
    {
        // The model is built before makeHost reads its process, and setLink gets a plain pointer
        // while the fixture keeps the ownership.
        CoreModel::Setup s = setup();
        s.clock = &Platform::Clock::system();
        // Decides to start with a fixed key of 32 'k' bytes, so each launch here works with the
        // same key.
        s.adjustLaunch = [](CoreLaunch& launch) {
            launch.dataKey = [] {
                return KeyLaunchPlan::Decision::start(Platform::SecretBytes::copyOf(QByteArray(32, 'k')));
            };
        };
        model = std::make_unique<CoreModel>(std::move(s));
        host = makeHost();
        model->setLink(host.get());
    }

    void TearDown() override
    {
        // The host was built on the model's process, so it goes before the base fixture tears
        // down.
        host.reset();
        CoreModelFixture::TearDown();
    }

    // Hosts made here share one process, one home and one fallback folder, so two of them alive at
    // once compete for the same lock.
    std::unique_ptr<LinkHost> makeHost()
    {
        LinkHost::Setup setup;
        setup.home = home.filePath(u"home"_s);
        setup.fallbackDirectory = home.filePath(u"run"_s);
        setup.appVersion = u"1.0.0"_s;
        setup.appId = u"ch.test.health"_s;
        setup.logSubsystem = u"ch.test.health"_s;
        return std::make_unique<LinkHost>(model->process(), setup);
    }

    // Starts the writer first and the server last, then waits until both stores exist, because the
    // tests use them without a null check.
    void startAll()
    {
        host->startWriter();
        model->start();
        host->startServer(*model, {});
        ASSERT_TRUE(TestSupport::waitUntil([&] { return model->dashboard() && model->settings(); }, 30s));
    }

    std::unique_ptr<LinkHost> host;
};

TEST_F(LinkHostTest, AChangeToTheAssistantReachesBothStoresTheLogAndPausesTheCore)
{
    startAll();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return host->gate().ready(); }, 10s)) << "the gate never applied";
    EXPECT_EQ(host->gate().appliedWriter(), WriterMode::app);

    QList<bool> readiness;
    // The capture copies the host's own handler before the assignment replaces it. Calling it from
    // the new one keeps the host informed; without that call the recording would cut the host off
    // from its gate.
    host->gate().onReadyChange = [&, previous = host->gate().onReadyChange](bool ready) {
        readiness.append(ready);
        previous(ready);
    };
    host->writer().set(WriterMode::lumo, false);
    // The gate may turn only after set() has returned, so an empty list is accepted too.
    EXPECT_TRUE(readiness.isEmpty() || readiness.first() == false) << "the gate turns not ready before anything else";
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return host->gate().appliedWriter() == WriterMode::lumo && host->gate().ready(); }, 10s));
    EXPECT_TRUE(host->lumoWrites());
    EXPECT_TRUE(model->dashboard()->lumoWrites());
    EXPECT_TRUE(model->settings()->lumoWrites());
    EXPECT_EQ(logged(u"Schreiber: lumo"_s), 1);
    EXPECT_EQ(readiness, (QList<bool>{false, true}));
}

TEST_F(LinkHostTest, OneServerPerRunAndASecondInstanceNeverChecksForATakeOver)
{
    startAll();
    ASSERT_TRUE(linkTakesConnections());
    EXPECT_EQ(logged(u"Link-Server bereit"_s), 1);
    EXPECT_TRUE(host->takeoverCheckRunning());
    // Made after the first start, so the spy can only catch a signal from the second one.
    QSignalSpy started(host.get(), &LinkHost::serverStarted);
    host->startServer(*model, {});
    EXPECT_TRUE(started.isEmpty()) << "the running server stays the only one";
    EXPECT_TRUE(linkTakesConnections());

    // The first host still runs in the same home and holds the lock, so this start ends with a log
    // line instead of a server.
    std::unique_ptr<LinkHost> second = makeHost();
    second->startServer(*model, {});
    EXPECT_EQ(logged(u"Link-Server nicht gestartet: Sperre belegt (andere Instanz)"_s), 1);
    EXPECT_FALSE(second->takeoverCheckRunning());
}

TEST_F(LinkHostTest, TheManualTakeOverActionMovesTheRoleBack)
{
    startAll();
    host->writer().set(WriterMode::lumo, false);
    ASSERT_TRUE(model->dashboard()->takeOver().perform());
    // perform() gives a callable, checked just above for being set; the second pair of brackets
    // starts the task that moves the role.
    EXPECT_TRUE(TestSupport::runTask(model->dashboard()->takeOver().perform()(), 5s));
    EXPECT_EQ(host->writer().current().writer, WriterMode::app);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return !model->settings()->lumoWrites(); }, 5s));
}

TEST_F(LinkHostTest, AStoredAssistantRoleGoesBackToThisAppWhenTheAssistantIsNotInstalled)
{
    {
        // Leaves the assistant's role stored in the home. This host is gone before the next one
        // starts its writer and reads the role back.
        std::unique_ptr<LinkHost> earlier = makeHost();
        earlier->startWriter();
        earlier->writer().set(WriterMode::lumo, false);
    }
    host = makeHost();
    EXPECT_EQ(host->startWriter().writer, WriterMode::lumo);
    host->lumoInstalled(false);
    EXPECT_EQ(host->writer().current().writer, WriterMode::app);
    const auto changed = host->writer().current().changedAt;
    // The role is already this app's, so a second write would show as a newer time.
    host->lumoInstalled(false);
    EXPECT_EQ(host->writer().current().changedAt, changed) << "the correction runs once";
}

TEST(HealthUpdateResponderTest, RefusesWhileWorkRunsAndQuitsOnlyAfterAnOkAnswer)
{
    bool busy = true;
    int terminated = 0;
    DodiZavudiApp::HealthUpdateResponder responder([&] { return busy; }, [&] { ++terminated; });
    EXPECT_EQ(TestSupport::runTask(responder.prepareUpdate(), 1s), LinkUpdateAnswer::busy);
    TestSupport::runTask(responder.answerSent(LinkUpdateAnswer::busy), 1s);
    // A condition that never holds makes this a plain wait, long enough for a quit after the busy
    // answer to show in the counter.
    TestSupport::waitUntil([] { return false; }, 50ms);
    EXPECT_EQ(terminated, 0);

    busy = false;
    EXPECT_EQ(TestSupport::runTask(responder.prepareUpdate(), 1s), LinkUpdateAnswer::ok);
    TestSupport::runTask(responder.answerSent(LinkUpdateAnswer::ok), 1s);
    EXPECT_EQ(terminated, 0) << "not before the current work is done";
    EXPECT_TRUE(TestSupport::waitUntil([&] { return terminated == 1; }, 1s));
}

} // namespace

// Without a runtime folder the socket's fallback is a folder of this user in the temporary folder,
// never the working folder.
TEST(LinkHostSetupTest, TheSocketFallbackIsAbsoluteWithoutARuntimeFolder)
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    const LinkHost::Setup setup = LinkHost::Setup::forApplication(QDir::homePath());
    // The environment belongs to the whole process, so the variable is put back before the check
    // and later tests find it again.
    if (!runtime.isEmpty())
        qputenv("XDG_RUNTIME_DIR", runtime);
    // The user id keeps users who share a temporary folder apart: with /tmp and id 1000 the folder
    // is /tmp/bramwick-link-1000.
    EXPECT_EQ(setup.fallbackDirectory, QDir::tempPath() + u"/bramwick-link-" + QString::number(::getuid()));
}

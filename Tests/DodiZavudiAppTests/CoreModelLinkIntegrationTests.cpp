#include "CoreModelFixture.h"

// The link tests' peer program and its driver: a fake assistant link process.
#define DZ_LINK_PEER DZ_BUILD_BUNDLE_DIR "/../Tests/link-peer"
#include "../BramwickLinkTests/Server/LinkPeerFixture.h"

#include "DodiZavudiApp/Link/LinkHost.h"

#include "BramwickLinkCore/Protocol/TrustPolicy.h"
#include "BramwickLinkCore/Writer/WriterStore.h"
#include "DodiZavudiKit/Core/Client/CoreClient.h"

#include <QElapsedTimer>
#include <QSignalSpy>

using namespace DodiZavudiKit;
using BramwickLinkCore::WriterMode;
using DodiZavudiApp::LinkHost;
using LinkTests::Peer;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// As the running process's file reads: the trust table compares paths exactly.
QString peerProgram() { return QFileInfo(QStringLiteral(DZ_LINK_PEER)).canonicalFilePath(); }

// The core model and the link host as the application starts them, in a temporary home over the
// bundled stand-in core, with a trust table naming the fake peer as the assistant's link process.
class CoreModelLinkTest : public CoreModelFixture {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(peerProgram().isEmpty()) << "build the link-peer target first";
        prepareHome();
        model = std::make_unique<CoreModel>(standInSetup());
        LinkHost::Setup link;
        link.home = home.filePath(u"home"_s);
        link.fallbackDirectory = home.filePath(u"run"_s);
        link.appVersion = u"1.0.0"_s;
        link.appId = u"ch.test.health"_s;
        link.logSubsystem = u"ch.test.health"_s;
        // A signing team of its own: the test build names none, and without one nobody is trusted.
        link.policy = LinkTests::testPolicy();
        const QString caller = LinkTests::callerIdentifier();
        link.trust = Platform::ExecutableTrust(
            {{caller, {peerProgram(), Platform::ExecutableTrust::sha256OfFile(peerProgram())}}});
        host = std::make_unique<LinkHost>(model->process(), link);
        model->setLink(host.get());
        host->onStateChange = [this] { model->autoSync().checkSoon(); };

        host->startWriter();
        model->start();
        host->startServer(*model, {});
        ASSERT_TRUE(linkTakesConnections());
        ASSERT_TRUE(TestSupport::waitUntil([&] { return storesLoaded(); }, 30s)) << "the stores did not load";
        ASSERT_TRUE(TestSupport::waitUntil([&] { return host->gate().ready(); }, 10s));
    }

    void TearDown() override
    {
        if (host)
            if (std::unique_ptr<BramwickLink::LinkServer> server = host->takeServer())
                server->stop();
        CoreModelFixture::TearDown();
        host.reset();
    }

    // What earlier runs left in the home before the application starts.
    virtual void prepareHome() {}

    bool storesLoaded() const
    {
        return model->settings() && model->settings()->snapshot() && model->dashboard() && model->dashboard()->view() &&
               model->widgetBoard();
    }

    bool corePaused()
    {
        const FetchState state =
            TestSupport::runTask(CoreClient(TestSupport::runTask(model->process().connection(), 5s)).fetchState(), 5s);
        return state.paused;
    }

    std::unique_ptr<LinkHost> host;
};

TEST_F(CoreModelLinkTest, TheAssistantReadsDaysAndTakesTheWriterRoleWhichPausesTheCore)
{
    EXPECT_FALSE(corePaused());
    // Ten years of demo days for the assistant to read.
    TestSupport::runTask(model->dashboard()->startDemo(), 30s);
    // A load asked for meanwhile (an event of the core's) may publish the demo after the start returns.
    ASSERT_TRUE(
        TestSupport::waitUntil([&] { return model->dashboard()->view() && model->dashboard()->view()->demo; }, 30s));
    Peer assistant(peerProgram(), linkSocketPath());
    ASSERT_EQ(assistant.readLine(), "!connected");
    assistant.hello();

    const LinkTests::JSONValue range =
        assistant.call(R"({"id":2,"jsonrpc":"2.0","method":"health.range","params":{"days":3}})");
    ASSERT_TRUE(range.object() && range.object()->contains(u"result"_s)) << "an answer, not an error";
    const auto* days = range.object()->at(u"result"_s).object()->at(u"days"_s).array();
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->size(), 3);

    assistant.write(
        R"({"id":3,"jsonrpc":"2.0","method":"link.setWriter","params":{"writer":"lumo","requestId":"take-1"}})");
    // The broadcast of the change and the answer, in either order.
    bool sawEvent = false;
    bool sawAnswer = false;
    for (int line = 0; line < 2; ++line) {
        const LinkTests::JSONValue message = assistant.readJSON();
        ASSERT_NE(message.object(), nullptr);
        if (message.object()->contains(u"method"_s)) {
            const auto& params = *message.object()->at(u"params"_s).object();
            EXPECT_EQ(*params.at(u"name"_s).string(), u"data.changed"_s);
            EXPECT_EQ(*params.at(u"data"_s).object()->at(u"writer"_s).string(), u"lumo"_s);
            sawEvent = true;
        } else {
            EXPECT_EQ(*message.object()->at(u"result"_s).object()->at(u"writer"_s).string(), u"lumo"_s);
            sawAnswer = true;
        }
    }
    EXPECT_TRUE(sawEvent && sawAnswer);

    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return host->gate().appliedWriter() == WriterMode::lumo && host->gate().ready(); }, 10s));
    EXPECT_TRUE(corePaused()) << "the core stops its own fetching";
    EXPECT_TRUE(model->dashboard()->lumoWrites());
    EXPECT_TRUE(model->settings()->lumoWrites()) << "both stores hold back their syncs";

    // Taken back, the core fetches again.
    host->writer().set(WriterMode::app, false);
    ASSERT_TRUE(TestSupport::waitUntil(
        [&] { return host->gate().appliedWriter() == WriterMode::app && host->gate().ready(); }, 10s));
    EXPECT_FALSE(corePaused());
    EXPECT_FALSE(model->settings()->lumoWrites());
}

// The assistant installed and writing since before the application started: no auto-sync may run until
// the role is back with the app, and then one does.
class CoreModelLumoWritesTest : public CoreModelLinkTest {
protected:
    void prepareHome() override
    {
        const QString userData = home.filePath(u"support/Lumo Health"_s);
        QDir().mkpath(userData);
        // An inbox folder: without a source to sync from no sync would start either way.
        const QString inbox = home.filePath(u"inbox"_s);
        QDir().mkpath(inbox);
        QFile state(userData + u"/lumo-health-core-state.json"_s);
        EXPECT_TRUE(state.open(QIODevice::WriteOnly));
        state.write(R"({"version":1,"welcomed":true,"healthData":"none","settings":{"healthInboxFolder":)" +
                    JSONValue(inbox).serialize() +
                    R"(},"units":{},"profile":{},"layout":{"order":[],"hidden":[]},"lumoAssistantInstalled":true})");
        const QString writerFile = BramwickLinkCore::WriterStore::defaultURL(u"health"_s, home.filePath(u"home"_s));
        QDir().mkpath(QFileInfo(writerFile).path());
        BramwickLinkCore::WriterStore(writerFile)
            .save(
                {WriterMode::lumo, QDateTime::currentDateTimeUtc().addSecs(-60), BramwickLinkCore::WriterSource::link});
    }
};

TEST_F(CoreModelLumoWritesTest, NoAutoSyncRunsWhileTheAssistantWritesAndOneRunsOnceTheAppWritesAgain)
{
    ASSERT_TRUE(model->settings()->snapshot()->lumoAssistantInstalled) << "the stand-in read its state file";
    ASSERT_EQ(host->writer().current().writer, WriterMode::lumo) << "an installed assistant keeps its role";
    ASSERT_FALSE(model->dashboard()->view()->demo) << "a demo never auto-syncs, which would hide the rule";
    EXPECT_TRUE(model->dashboard()->lumoWrites());
    QSignalSpy syncing(model->dashboard(), &DashboardStore::syncingChanged);

    // Every trigger of the controller: the first load is behind, a wake and the gate's readiness come now.
    wake.wake();
    model->autoSync().checkSoon();
    TestSupport::waitUntil([] { return false; }, 2s);
    EXPECT_EQ(model->autoSync().lastAttempt(), std::nullopt);
    EXPECT_EQ(syncing.count(), 0);

    host->writer().set(WriterMode::app, false);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return model->autoSync().lastAttempt().has_value(); }, 10s))
        << "the gate's readiness for the app starts the sync held back";
    EXPECT_TRUE(TestSupport::waitUntil([&] { return syncing.count() >= 1; }, 10s));
}

TEST_F(CoreModelLinkTest, ATimeZoneChangeRestartsTheCoreOnceAndTheStoresKeepWorking)
{
    ASSERT_EQ(model->process().readyCount(), 1);
    SettingsStore* settings = model->settings();
    zones.post();
    zones.post();
    ASSERT_TRUE(
        TestSupport::waitUntil([&] { return model->process().readyCount() == 2 && model->state().isRunning(); }, 20s));
    TestSupport::waitUntil([] { return false; }, 3s);
    EXPECT_EQ(model->process().readyCount(), 2) << "one restart for changes within the settling time";
    EXPECT_EQ(logged(u"Zeitzone geändert, Kern startet neu"_s), 1);
    EXPECT_EQ(model->settings(), settings);
    TestSupport::runTask(model->settings()->setAppearance(u"dark"_s), 20s);
    EXPECT_TRUE(
        TestSupport::waitUntil([&] { return model->settings()->snapshot()->settings.appearance == u"dark"_s; }, 10s))
        << "the store reaches the restarted core";
    EXPECT_TRUE(TestSupport::waitUntil([&] { return host->gate().ready(); }, 10s))
        << "the gate is applied to the new core";
}

TEST_F(CoreModelLinkTest, TheLinkServerAndTheCoreStopWithinFiveSeconds)
{
    Peer assistant(peerProgram(), linkSocketPath());
    ASSERT_EQ(assistant.readLine(), "!connected");
    assistant.hello();
    QElapsedTimer timer;
    timer.start();
    host->takeServer()->stop();
    TestSupport::runTask(model->process().stop(), 10s);
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(assistant.readLine(), "!eof") << "the peer's connection is closed";
    EXPECT_TRUE(model->process().events().isFinished());
}

} // namespace

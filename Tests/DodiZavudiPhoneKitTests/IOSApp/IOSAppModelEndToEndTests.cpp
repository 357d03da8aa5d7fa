/*
 * Takes the app model through a whole life with a real script core: welcome, terms, health import,
 * a restart during the history import, and a full wipe. Each model is built over the same
 * temporary folder, defaults and key store, so destroying one and making another acts as an app
 * restart. Signal handlers catch the passing phases, while timed waits cover the import. The order
 * matters, since each stage starts from the state the previous one left behind.
 */
#include "IOSAppModelFakes.h"

#include "Platform/BundleInfo.h"
#include "TestSupport/DemoHealthSampleSource.h"
#include "TestSupport/TestPaths.h"

using namespace IOSAppModelFakes;
using PhaseKind = IOSAppPhase::Kind;
using State = IOSImportSteps::State;

namespace {

// The phone as it runs: the stand-in core in process from the bundle's scripts, the demo health store
// and a key store in memory, in a temporary base folder that outlives each model.
class IOSAppModelEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() keeps the test body from running, so the body can rely on the
        // folder and the starter.
        ASSERT_TRUE(folder.isValid());
        defaults = std::make_unique<Platform::Defaults>(folder.filePath(QStringLiteral("defaults.json")));
        const QString resources = TestSupport::sourceDir() + QStringLiteral("/Resources");
        starter = IOSAppModel::jsCoreStarter(Platform::BundleInfo({}, TestSupport::sourceDir(), resources), {});
        ASSERT_TRUE(starter) << "the core's scripts are missing from " << resources.toStdString();
    }

    // Can be called repeatedly: the core starter is copied, not moved, and the key store, defaults
    // and base folder are shared. A later model therefore finds what an earlier one stored.
    std::unique_ptr<IOSAppModel> makeModel()
    {
        IOSAppModel::Operations operations;
        operations.startCore = *starter;
        operations.makeSource = [] { return std::make_shared<DemoHealthSampleSource>(QTimeZone::utc()); };
        operations.requestAuthorization = [] { return granted(); };
        operations.makeBackend = [](const CoreClient& client) {
            return std::make_shared<IOSDashboardBackend>(client, QStringLiteral("en_US"));
        };
        return std::make_unique<IOSAppModel>(keyStore, folder.filePath(QStringLiteral("base")), *defaults,
                                                                       std::move(operations), QTimeZone::utc(), nullptr,
                                                                       QStringLiteral("en-US"));
    }

    static QCoro::Task<> granted() { co_return; }

    // Declared first so that it is destroyed last; its destructor deletes the files the other
    // members use.
    QTemporaryDir folder;
    std::unique_ptr<Platform::Defaults> defaults;
    std::shared_ptr<FakeKeyStore> keyStore = std::make_shared<FakeKeyStore>();
    std::optional<IOSAppModel::StartCore> starter;
};

} // namespace

TEST_F(IOSAppModelEndToEndTest, FromTheWelcomeToTheDashboardAndBack)
{
    using namespace std::chrono_literals;
    auto model = makeModel();
    TestSupport::runTask(model->start(), 30s);
    ASSERT_EQ(model->phase(), IOSAppPhase::of(PhaseKind::welcome));
    // The key store began empty, so start() itself must have created this 32-byte key.
    ASSERT_TRUE(keyStore->key());
    EXPECT_EQ(keyStore->key()->size(), 32);

    model->continueFromWelcome();
    TestSupport::runTask(model->acceptTerms());
    ASSERT_EQ(model->phase(), IOSAppPhase::of(PhaseKind::health));

    // The import page first; the dashboard with the history progress once the recent days are in.
    bool sawImportPage = false;
    bool sawHistoryOnDashboard = false;
    // Both sights are temporary, so the flags latch: once true they stay true. The fraction must
    // lie strictly between 0 and 1, which proves the dashboard appeared while history was still
    // being imported. The presence checks come before the dereference.
    const auto look = [&] {
        sawImportPage = sawImportPage || model->phase().is(PhaseKind::importing);
        sawHistoryOnDashboard =
            sawHistoryOnDashboard ||
            (model->phase().is(PhaseKind::dashboard) && model->historyProgress() && model->historyFraction() &&
             *model->historyFraction() > 0 && *model->historyFraction() < 1);
    };
    // Connected before the import starts so that no phase is missed. With the model as context,
    // the connections end when it is destroyed.
    QObject::connect(model.get(), &IOSAppModel::phaseChanged, model.get(), look);
    QObject::connect(model.get(), &IOSAppModel::historyFractionChanged, model.get(), look);
    TestSupport::runTask(model->connectHealth(), 30s);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return sawHistoryOnDashboard; }, 120s))
        << "phase kind " << int(model->phase().kind());
    EXPECT_TRUE(sawImportPage);
    EXPECT_EQ(model->importError(), std::nullopt);
    ASSERT_TRUE(model->dashboard());

    // A restart in the middle of the history import resumes it behind the dashboard.
    model.reset();
    // Read by path because the model that knew the file is gone. If the import had already
    // completed, the restart below would have nothing to resume.
    ASSERT_FALSE(HealthImportStateFile(
        folder.filePath(QStringLiteral("base/Lumo Health/app/healthkit-import.json"))).load().firstImportComplete);
    model = makeModel();
    TestSupport::runTask(model->start(), 30s);
    EXPECT_EQ(model->phase(), IOSAppPhase::of(PhaseKind::dashboard));
    ASSERT_TRUE(model->historyProgress());
    // The recent days were finished before the restart, which is why the new model goes to the
    // dashboard and not back to the import page.
    EXPECT_EQ(model->historyProgress()->recent, State::done);
    EXPECT_TRUE(model->isImportRunning());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !model->isImportRunning(); }, 180s));
    EXPECT_EQ(model->importError(), std::nullopt);
    EXPECT_EQ(model->historyProgress(), std::nullopt);
    EXPECT_TRUE(HealthImportStateFile(model->importStateFile()).load().firstImportComplete);

    // The core holds the imported days: its dashboard answers with measurements.
    const WelcomeStatus status = TestSupport::runTask(model->core()->welcomeStatus(IOSAppModel::callLimit));
    EXPECT_TRUE(status.hasMeasurements);

    // Copied before the wipe so that the key afterwards can be shown to be a new one and not
    // merely present.
    const std::optional<QByteArray> oldKey = keyStore->key();
    TestSupport::runTask(model->wipeAll(), 30s);
    EXPECT_EQ(model->phase(), IOSAppPhase::of(PhaseKind::welcome));
    EXPECT_FALSE(model->isHealthConnected());
    EXPECT_NE(keyStore->key(), oldKey);
    EXPECT_FALSE(QFile::exists(model->importStateFile()));
    // Asks through the model's current core, since the wipe replaces the one used above.
    const WelcomeStatus fresh = TestSupport::runTask(model->core()->welcomeStatus(IOSAppModel::callLimit));
    EXPECT_FALSE(fresh.hasMeasurements) << "the new core starts without the wiped data";
}

/*
 * Checks the model's own decisions: how it builds the core's launch, when it makes a key, which
 * links it opens, and how it handles failed loads, time-zone changes and blocked starts. Tests of
 * the launch, the key and the surface build a model without starting it. The others script the
 * fake core through fakeCoreSetup(), start the model and move the manual clock by hand, so retry
 * and settling times pass without real waiting. Results are read from the model, the fake
 * workspace and the captured log, whose messages are matched word for word.
 */
#include "CoreModelFixture.h"

#include "DodiZavudiKit/App/UserData/DevDataRoot.h"

using namespace DodiZavudiKit;
using DodiZavudiApp::CoreModel;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

class CoreModelTest : public CoreModelFixture {};

TEST_F(CoreModelTest, BuildsTheLaunchFromIdentityLanguagesVersionAndDataRoot)
{
    // The first fields after the name are inputs; from locale on they are the expected results.
    struct Case {
        const char* name;
        QString bundleId;
        QStringList languages;
        std::optional<QString> version;
        // Whether the environment names a data root of its own; a release build must ignore it.
        bool devRootOverride;
        QString locale;
        QString appVersion;
        // Expected value of both migrateLegacy and urlScheme, which go together in these cases.
        bool releaseFlags;
        bool isolated;
    };
    // The first preferred language wins: fr-CH before en gives fr-CH. An empty list gives de-CH,
    // and no version gives 0.0.0-dev.
    const QList<Case> cases{
        {"release", u"ch.test.health"_s, {u"fr-CH"_s, u"en"_s}, u"2.1"_s, false, u"fr-CH"_s, u"2.1"_s, true, false},
        {"no languages, no version",
         u"ch.test.health"_s,
         {},
         std::nullopt,
         false,
         u"de-CH"_s,
         u"0.0.0-dev"_s,
         true,
         false},
        {"development build", u"ch.test.health.dev"_s, {u"en"_s}, u"2.1"_s, false, u"en"_s, u"2.1"_s, false, false},
        {"development build, own data root",
         u"ch.test.health.dev"_s,
         {u"en"_s},
         u"2.1"_s,
         true,
         u"en"_s,
         u"2.1"_s,
         false,
         true},
        {"release ignores the data root override",
         u"ch.test.health"_s,
         {u"en"_s},
         u"2.1"_s,
         true,
         u"en"_s,
         u"2.1"_s,
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoreModel::Setup s = setup();
        s.identity.bundleId = c.bundleId;
        s.preferredLanguages = c.languages;
        s.appVersion = c.version;
        // Without the hook the launch stays as the model built it; fakeCoreSetup(), by contrast,
        // uses it to replace the paths and the key.
        s.adjustLaunch = nullptr;
        const QString devRoot = home.filePath(u"dev-root"_s);
        if (c.devRootOverride)
            s.environment.insert(DevDataRoot::environmentKey, devRoot);
        const CoreModel built(s);
        // With the override set, the development build moves to dev-root while the release build
        // stays in the standard root.
        const QString root = c.isolated ? devRoot : s.standardRoot;
        const CoreLaunch& launch = built.launch();
        EXPECT_EQ(launch.nodeURL, s.resourceFolder + u"/core/node"_s);
        EXPECT_EQ(launch.scriptURL, s.resourceFolder + u"/core/lumo-health-core.mjs"_s);
        EXPECT_EQ(launch.appData, root);
        EXPECT_EQ(launch.userData, root + u"/Lumo Health"_s);
        // The model is never started here, so the folder has to exist after construction alone.
        EXPECT_TRUE(QFileInfo(launch.userData).isDir());
        EXPECT_EQ(launch.systemLocale, c.locale);
        EXPECT_EQ(launch.appVersion, c.appVersion);
        EXPECT_EQ(launch.migrateLegacy, c.releaseFlags);
        EXPECT_EQ(launch.urlScheme, c.releaseFlags);
        EXPECT_EQ(launch.isolatedDataRoot, c.isolated);
        // Only the presence of the function is checked; calling it would run the key plan.
        EXPECT_TRUE(bool(launch.dataKey));
    }
}

// Answers "no item" and records whether a key was added.
class MissingKeyRunner final : public Platform::KeyToolRunner {
public:
    Platform::KeyToolResult find(const QString&, const QString&) override
    {
        return {Platform::KeyToolStatus::missing, 0, {}};
    }
    // Reports success without storing anything, so find() goes on answering "missing" afterwards.
    Platform::KeyToolResult add(const QString&, const QString&, const QString&, const Platform::SecretBytes&) override
    {
        added = true;
        return {Platform::KeyToolStatus::found, 0, {}};
    }
    // Atomic, so it can be read safely even if the key plan runs on another thread.
    std::atomic<bool> added = false;
};

TEST_F(CoreModelTest, TheKeyPlanMakesNoNewKeyOverEncryptedSharedDataAndStartsLocked)
{
    CoreModel::Setup s = setup();
    s.adjustLaunch = nullptr;
    auto runner = std::make_shared<MissingKeyRunner>();
    s.keyRunner = runner;
    // Built before the manifest exists: the plan has to look at the shared data when dataKey() is
    // called, not when the model is made.
    const CoreModel built(s);
    QDir().mkpath(s.standardRoot + u"/Lumo Health Shared"_s);
    QFile manifest(s.standardRoot + u"/Lumo Health Shared/manifest.json"_s);
    ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
    manifest.write(R"({"encryption":{"scheme":"x"}})");
    // Closing writes out the buffered text, which the key plan could otherwise miss.
    manifest.close();

    // Data that is already encrypted cannot be opened with a fresh key, so a missing key must lock
    // the core and add() must not be called.
    const KeyLaunchPlan::Decision decision = built.launch().dataKey();
    EXPECT_EQ(decision.lockReason(), KeyLaunchPlan::LockReason::noKey);
    EXPECT_FALSE(runner->added);
    // Searched by hand because logged() compares the message alone, and the category matters here
    // too.
    const QList<Platform::LogRecord> records = capture.records();
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const Platform::LogRecord& r) {
        return r.category == u"key"_s && r.message == u"Schlüssel fehlt, Kern startet gesperrt"_s;
    }));

    // Without encrypted data a missing key is made.
    QFile::remove(manifest.fileName());
    // The same launch is asked again and now decides differently, so the first decision was not
    // kept.
    EXPECT_FALSE(built.launch().dataKey().lockReason());
    EXPECT_TRUE(runner->added);
}

// Needs no fixture, since shellOpenLink() is called on the class without a model.
TEST(CoreModelShellOpen, OnlyHttpsLinksAreOpened)
{
    const auto event = [](JSONValue url) { return JSONValue(JSONValue::Object{{u"url"_s, std::move(url)}}); };
    // The scheme is matched regardless of case and the link is kept as written. Other schemes, a
    // number as url, a missing url and data that is not an object all give no link.
    const QList<std::pair<JSONValue, std::optional<QUrl>>> cases{
        {event(u"https://example.org/a"_s), QUrl(u"https://example.org/a"_s)},
        {event(u"HTTPS://example.org/b"_s), QUrl(u"HTTPS://example.org/b"_s)},
        {event(u"http://example.org"_s), std::nullopt},
        {event(u"javascript:alert(1)"_s), std::nullopt},
        {event(JSONValue(3.0)), std::nullopt},
        {JSONValue(JSONValue::Object{}), std::nullopt},
        {JSONValue(u"https://example.org"_s), std::nullopt},
    };
    for (const auto& [data, expected] : cases)
        EXPECT_EQ(CoreModel::shellOpenLink(data), expected) << qPrintable(data.serialize());
}

TEST_F(CoreModelTest, ProgressSetsPreparingAndShellOpenGoesToTheBrowserOnlyForHttps)
{
    // The step 7 is not a text and must change nothing, which is why five events lead to just two
    // changes of preparing.
    model = std::make_unique<CoreModel>(fakeCoreSetup(R"([{"events":[
        {"name":"startup.progress","data":{"step":"import"}},
        {"name":"shell.open","data":{"url":"HTTPS://example.org/help"}},
        {"name":"shell.open","data":{"url":"http://example.org"}},
        {"name":"startup.progress","data":{"step":7}},
        {"name":"startup.progress","data":{"step":"done"}}]}])"));
    QList<bool> preparing;
    // Connected before the start so that the first change cannot be missed.
    QObject::connect(model.get(), &CoreModel::preparingChanged, [&] { preparing.append(model->preparing()); });
    model->start();
    // "import" sets preparing and "done" clears it; as "done" is scripted last, both shell.open
    // events precede the second change.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return preparing.size() == 2; }));
    EXPECT_EQ(preparing, (QList<bool>{true, false}));
    EXPECT_EQ(workspace.opened, QList<QUrl>{QUrl(u"HTTPS://example.org/help"_s)});
    EXPECT_EQ(logged(u"shell.open ohne https-Link verworfen"_s), 1);
}

TEST_F(CoreModelTest, FiveFailedTextLoadsOnOneConnectionStopTheRetriesUntilTheUserRetries)
{
    // The fake core knows no "settings.get": every text load fails.
    model = std::make_unique<CoreModel>(fakeCoreSetup());
    const QString failed = u"Texte aus dem Kern nicht geladen"_s;
    model->start();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return logged(failed) >= 1; }));
    // A failed text load does not count against the core, which stays in the running state.
    EXPECT_TRUE(model->state().isRunning());
    EXPECT_EQ(model->coreVersion(), u"test-1"_s);
    // The bound of ten ticks lets the test fail, and not hang, if the failures stop short of five.
    for (int n = 0; n < 10 && model->loadFailures() < 5; ++n) {
        EXPECT_FALSE(model->loadFailed());
        tick();
    }
    EXPECT_EQ(model->loadFailures(), 5);
    EXPECT_TRUE(model->loadFailed());
    // The ready seen at start comes before the first load: no load of its own, none left uncounted.
    const qsizetype failures = logged(failed);
    EXPECT_EQ(failures, 5);
    // Three more ticks are 1.5 s on the model's clock, time in which a further automatic retry
    // would show in the log.
    tick(3);
    EXPECT_EQ(logged(failed), failures) << "no automatic load after the fifth failure";

    // The user's retry starts the count afresh: it goes from 5 to 1, not to 6, while the log gains
    // its sixth entry.
    TestSupport::runTask(model->retryLoad());
    EXPECT_EQ(logged(failed), failures + 1);
    EXPECT_EQ(model->loadFailures(), 1);
    EXPECT_FALSE(model->loadFailed());
    EXPECT_FALSE(model->messages());
}

TEST_F(CoreModelTest, ATimeZoneChangeRestartsTheCoreOnceAfterItSettled)
{
    model = std::make_unique<CoreModel>(fakeCoreSetup());
    model->start();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return model->state().isRunning(); }));
    // The settling time starts again with each change. The second comes at 1 s; at 2.5 s, 1.5 s
    // after it, nothing has happened yet, and at 3.1 s, 2.1 s after it, the one restart is logged.
    zones.post();
    clock.advance(1s);
    zones.post();
    clock.advance(1500ms);
    EXPECT_EQ(logged(u"Zeitzone geändert, Kern startet neu"_s), 0);
    clock.advance(600ms);
    EXPECT_EQ(logged(u"Zeitzone geändert, Kern startet neu"_s), 1);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return model->process().readyCount() == 2; }));
    // Gives a second, unwanted restart the chance to show before the count is checked again.
    tick();
    EXPECT_TRUE(model->state().isRunning());
    EXPECT_EQ(model->process().readyCount(), 2);
}

TEST_F(CoreModelTest, StartRunsOnceAndNeverAfterTheStartWasBlocked)
{
    model = std::make_unique<CoreModel>(fakeCoreSetup());
    model->setStartBlocked(true);
    model->start();
    tick();
    // A blocked start leaves no core to connect to, so asking for the connection throws.
    EXPECT_THROW(TestSupport::runTask(model->process().connection()), CoreProcessError);

    auto second = std::make_unique<CoreModel>(fakeCoreSetup());
    second->start();
    second->start();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return second->state().isRunning(); }));
    EXPECT_EQ(second->process().readyCount(), 1);
    // TearDown() stops the core of the model member alone, so this one is stopped here.
    TestSupport::runTask(second->process().stop());
}

TEST_F(CoreModelTest, ASignInReturnBeforeTheSettingsStoreExistsIsDropped)
{
    model = std::make_unique<CoreModel>(fakeCoreSetup());
    model->start();
    // The core is already running, so the link is dropped for want of the settings store: the fake
    // core answers no "settings.get", and the store is not made.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return model->state().isRunning(); }));
    TestSupport::runTask(model->completeWithings(u"lumohealth://withings?code=x&state=y"_s));
    EXPECT_EQ(logged(u"Withings-Rückkehr: verworfen"_s), 1);
    // The two messages tell the cases apart: one for a link dropped beforehand, one for an attempt
    // that failed.
    EXPECT_EQ(logged(u"Withings-Rückkehr: fehlgeschlagen"_s), 0) << "the core was not asked";
}

TEST_F(CoreModelTest, WithoutSettingsTheSurfaceIsTheRememberedOneOrDark)
{
    // A remembered "system" names no surface of its own and falls back to dark, as does having
    // nothing remembered.
    const QList<std::pair<std::optional<QString>, SurfaceChoice>> cases{
        {std::nullopt, SurfaceChoice::dark},
        {u"graphite"_s, SurfaceChoice::graphite},
        {u"light"_s, SurfaceChoice::light},
        {u"system"_s, SurfaceChoice::dark},
    };
    for (const auto& [remembered, expected] : cases) {
        // The model is made before the value is stored, so surfaceChoice() has to read the
        // remembered one when asked.
        const CoreModel built(setup());
        // The defaults are shared by all passes, so the case without a value removes the key
        // explicitly.
        if (remembered)
            defaults.setString(LaunchCache::appearanceKey, *remembered);
        else
            defaults.remove(LaunchCache::appearanceKey);
        EXPECT_EQ(built.surfaceChoice(), expected) << qPrintable(remembered.value_or(u"none"_s));
        EXPECT_FALSE(built.backupAvailable()) << "no settings store yet";
    }
}

} // namespace

/*
 * Builds the launch description of the core process, starts it and turns its readiness into loaded
 * texts and then into the dashboard, widget and settings stores. start() sets off two loops, one
 * routing core events and one polling the process state; they share the load flags and counters
 * kept in the model. A poll tick that finds a running core without texts goes through loadMessages
 * to makeStores, which ends in the first dashboard load and automatic sync. The model can be
 * deleted while a coroutine waits, so a QPointer to it is tested after a wait before members are
 * touched again.
 */
#include "DodiZavudiApp/CoreModel.h"

#include "DodiZavudiApp/AppRelaunch.h"
#include "DodiZavudiApp/EarlyCore.h"
#include "DodiZavudiApp/Link/LinkHost.h"

#include "DodiZavudiKit/App/UserData/DevDataRoot.h"
#include "DodiZavudiKit/Backends/RPCError.h"
#include "DodiZavudiKit/Core/Client/CoreBackup.h"
#include "DodiZavudiKit/Core/StartupProgress.h"
#include "DodiZavudiKit/Foundation/Decoding.h"

#include "BramwickUI/StartTask.h"
#include "Platform/AppPaths.h"
#include "Platform/BundleInfo.h"
#include "Platform/DayChange.h"
#include "Platform/SecretTool.h"
#include "Platform/SleepWake.h"
#include "Platform/Workspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLocale>
#include <QPointer>

namespace DodiZavudiApp {

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using BramwickUI::startTask;

namespace {

// The pause begins when a refresh has finished, not on a fixed beat. Five loads that fail at once
// are thus spread over about two seconds, four pauses of 500 ms.
constexpr auto pollInterval = 500ms;
constexpr int failuresBeforeGivingUp = 5;
// Bounds the settings request that opens a text load; the requests for the texts themselves are
// made without it.
constexpr TimeLimit textLoadLimit{std::chrono::seconds(30)};

// Delivers the application's locale changes; Linux has no system-wide signal, only Qt's event.
class LocaleChangeFilter final : public QObject {
public:
    LocaleChangeFilter(std::function<void()> onChange, QObject* parent)
        : QObject(parent), m_onChange(std::move(onChange))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter installed on the application object sees the events of other objects in its
        // thread too. Without the second test one locale change would run the callback again for
        // each further object that receives the event.
        if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance())
            m_onChange();
        // False lets the event travel on, so Qt and the widgets still react to the change
        // themselves.
        return false;
    }

private:
    std::function<void()> m_onChange;
};

} // namespace

CoreModel::Setup CoreModel::Setup::forApplication()
{
    Setup setup;
    // Assigning through the base reference replaces just the launch part; the clock, defaults and
    // other members of Setup keep their default values. The arguments come from Qt, so the
    // application object has to exist by now, unlike for LaunchSetup::forApplication, which is
    // handed them.
    static_cast<LaunchSetup&>(setup) = LaunchSetup::forApplication(QCoreApplication::arguments());
    return setup;
}

CoreModel::LaunchSetup CoreModel::LaunchSetup::forApplication(QStringList arguments)
{
    LaunchSetup setup;
    setup.arguments = std::move(arguments);
    setup.standardRoot = Platform::AppPaths::applicationSupport();
    const Platform::BundleInfo& bundle = Platform::BundleInfo::main();
    setup.resourceFolder = bundle.resourcesPath().isEmpty() ? bundle.bundlePath() : bundle.resourcesPath();
    setup.preferredLanguages = QLocale::system().uiLanguages();
    setup.appVersion = bundle.string(u"CFBundleShortVersionString"_s);
    return setup;
}

// Fills in the launch without touching the disk, so the folder must be made elsewhere, as
// applicationLaunch does. A dev identity turns off both the legacy migration and the URL scheme.
CoreLaunch CoreModel::launchDescription(const LaunchSetup& setup, const QString& dataRoot, const QString& dataFolder)
{
    const bool dev = setup.identity.isDev();
    const QString coreFolder = setup.resourceFolder + u"/core"_s;
    CoreLaunch launch;
    launch.nodeURL = coreFolder + u"/node"_s;
    launch.scriptURL = coreFolder + u"/lumo-health-core.mjs"_s;
    launch.userData = dataFolder;
    launch.appData = dataRoot;
    // The first preferred language wins: a list of en-US, de-CH gives en-US, and an empty list
    // gives de-CH.
    launch.systemLocale = setup.preferredLanguages.isEmpty() ? u"de-CH"_s : setup.preferredLanguages.first();
    launch.appVersion = setup.appVersion.value_or(u"0.0.0-dev"_s);
    launch.migrateLegacy = !dev;
    launch.urlScheme = !dev;
    launch.isolatedDataRoot = DevDataRoot::isIsolated(dev, setup.environment);
    // This stores a function, not a key: the plan is worked out when the launch calls it. A runner
    // in the setup takes the place of the system's tool.
    launch.dataKey = sharedKeyPlan(dataRoot, setup.identity.logSubsystem(),
                                   setup.keyRunner ? setup.keyRunner : std::make_shared<Platform::SecretToolRunner>());
    return launch;
}

CoreLaunch CoreModel::applicationLaunch(const LaunchSetup& setup)
{
    const QString dataRoot = DevDataRoot::appData(setup.identity.isDev(), setup.environment, setup.standardRoot);
    const QString dataFolder = QDir(dataRoot).filePath(setup.identity.dataFolderName());
    QDir().mkpath(dataFolder); // a failure is the core's to report
    return launchDescription(setup, dataRoot, dataFolder);
}

CoreModel::KeyPlan CoreModel::sharedKeyPlan(QString dataRoot, QString logSubsystem,
                                            std::shared_ptr<Platform::KeyToolRunner> runner)
{
    // The lambda owns its strings and shares the runner, so it stays valid after the setup it was
    // made from is gone, and it can be called repeatedly. Each call builds a new store and decides
    // afresh.
    return [dataRoot = std::move(dataRoot), logSubsystem = std::move(logSubsystem), runner = std::move(runner)] {
        const SharedDataKeyStore store(runner, SharedDataKeyStore::service);
        return KeyLaunchPlan::launchDecision(store, dataRoot, Platform::Logger(logSubsystem, u"key"_s));
    };
}

// Members are initialised in the order of their declaration, so m_setup is ready for those that
// read it. The process is made only in the body; the callbacks given to the backup and the
// incoming queue reach it and the settings through this when called, and must not run during
// construction.
CoreModel::CoreModel(Setup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)), m_log(m_setup.identity.logSubsystem(), u"app"_s),
      m_launchCache(*m_setup.defaults), m_backgroundHold(m_setup.arguments),
      m_autoSync(m_launchCache, *m_setup.clock, m_setup.wake ? *m_setup.wake : Platform::SleepWake::system(),
                 m_setup.dayChange ? *m_setup.dayChange : Platform::DayChange::system(), this),
      m_backup([this]() -> QCoro::Task<std::shared_ptr<BackupCore>> {
          const CoreProcess::Connection connection = co_await m_process->connection();
          co_return std::shared_ptr<BackupCore>(std::make_shared<CoreBackup>(CoreClient(connection)));
      }),
      m_incoming({[this] { return m_settings.get(); },
                  [this] { return m_coreStopped || m_state.kind == CoreState::Kind::Failed; }, m_setup.clock,
                  m_setup.incomingStaging, m_setup.identity.logSubsystem()})
{
    m_launch = applicationLaunch(m_setup);
    // Both folders are taken before adjustLaunch runs, so an adjusted launch does not change what
    // dataRoot() and dataFolder() report.
    m_dataRoot = m_launch.appData;
    m_dataFolder = m_launch.userData;
    if (m_setup.adjustLaunch)
        m_setup.adjustLaunch(m_launch);
    m_process = std::make_unique<CoreProcess>(m_launch, m_setup.maxRestarts, 60, m_setup.identity.logSubsystem(),
                                              &CoreRestartPolicy::delay, *m_setup.clock);
    // The early child is matched against the launch after its adjustment, the same one m_process
    // was given. When none is handed over, nothing is adopted and the process is left to its own
    // start.
    if (m_setup.earlyCore)
        if (std::optional<Platform::ChildProcess::Spawned> child = m_setup.earlyCore->takeChildFor(m_launch))
            m_process->adoptFirstChild(std::move(*child));
    m_dashboardBackend = std::make_unique<OpeningDashboardBackend>(
        std::make_unique<CoreDashboardBackend>(CoreDashboardBackend::forProcess(*m_process)));
}

CoreModel::~CoreModel()
{
    // The stores go before the backends they hold, and before the process those reach.
    m_settings.reset();
    // The dashboard was handed a raw pointer to the widget board, so it goes first. Left to the
    // declaration order, the board would be destroyed before it.
    m_dashboard.reset();
    m_widgetBoard.reset();
}

void CoreModel::setCoreStopped(bool stopped)
{
    // exchange stores the new value and returns the old one, so the signal goes out on a real
    // change alone: false to true emits, true to true does not. The flag is already set when the
    // slots run.
    if (std::exchange(m_coreStopped, stopped) != stopped)
        Q_EMIT coreStoppedChanged();
}

void CoreModel::setState(CoreState state)
{
    if (m_state == state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

void CoreModel::setMessages(Messages messages)
{
    // There is no comparison here, unlike in setState: listeners are told even when equal texts
    // arrive.
    m_messages = std::move(messages);
    Q_EMIT messagesChanged();
}

void CoreModel::setLoadFailed(bool failed)
{
    if (std::exchange(m_loadFailed, failed) != failed)
        Q_EMIT loadFailedChanged();
}

void CoreModel::setPreparing(bool preparing)
{
    if (std::exchange(m_preparing, preparing) != preparing)
        Q_EMIT preparingChanged();
}

// makeStores attaches the link it finds at that moment, so the host has to be set before the
// stores are made to be attached there. It is held weakly and may be deleted first.
void CoreModel::setLink(LinkHost* link) { m_link = link; }

bool CoreModel::backupAvailable() const
{
    if (!m_state.isRunning() || !m_settings || m_coreStopped || m_backup.running())
        return false;
    // Demo data rules out a backup, and so does a switch into or out of it that is still busy. The
    // view is tested first because a dashboard that has not loaded yet has none.
    if (m_dashboard && ((m_dashboard->view() && m_dashboard->view()->demo) || m_dashboard->demoBusy()))
        return false;
    return true;
}

// Before the first settings snapshot the value remembered from an earlier launch is used, and dark
// when nothing is remembered.
SurfaceChoice CoreModel::surfaceChoice() const
{
    if (m_settings && m_settings->snapshot())
        return m_settings->snapshot()->settings.surfaceChoice();
    return m_launchCache.surface().value_or(SurfaceChoice::dark);
}

// ---- start, events and the state poll ----

QCoro::Task<> CoreModel::start()
{
    // A blocked call leaves m_started false, so start() can be called again once the block is
    // lifted. A second call after a real start does nothing, which keeps the loops from running
    // twice.
    if (m_started || m_startBlocked)
        co_return;
    m_started = true;
    // Both coroutines run at once up to their first wait and then go on by themselves; nothing
    // here waits for them. Listening comes first so that events are being read before the core is
    // started below.
    listenForEvents();
    pollState();
    m_timeZoneWatch = std::make_unique<TimeZoneWatch>(
        *m_setup.timeZones, *m_setup.clock, TimeZoneWatch::defaultDebounce, [this] { onTimeZoneChanged(); }, this);
    QPointer<CoreModel> self(this);
    QCoro::Task<CoreProcess::Connection> starting = m_process->start();
    // The first paint waits for the dashboard's first calls: they wait for the ready core and go out
    // ahead of its settings, texts and greeting, so the core answers them while those load.
    m_dashboardBackend->sendOpeningCalls(MacUnitDefaults::current());
    try {
        // A failed start is only logged. The refresh below still runs and publishes whatever state
        // the process has reached.
        co_await std::move(starting);
    } catch (...) {
        if (self)
            m_log.error(u"Kernstart fehlgeschlagen");
    }
    // The ready core is noted before the texts load and the stores are made: stores made afterwards load
    // once, not once more for a ready they have not missed.
    if (self)
        co_await refreshState();
}

void CoreModel::onTimeZoneChanged()
{
    m_log.notice(u"Zeitzone geändert, Kern startet neu");
    // The restart shows up in refreshState as a new ready count, and that is where the dashboard
    // and the settings are loaded again.
    m_process->restart();
}

QCoro::Task<> CoreModel::pollState()
{
    QPointer<CoreModel> self(this);
    while (self) {
        co_await self->refreshState();
        // Polling ends for good in the failed state, and also when the model was deleted during
        // the refresh.
        if (!self || self->m_state.kind == CoreState::Kind::Failed)
            co_return;
        co_await Platform::sleepFor(*self->m_setup.clock, pollInterval);
    }
}

// Reads the process state, reacts once to each new ready, publishes the state and then loads the
// texts if they are still missing. The poll and start() can both be inside it at the same time, so
// what follows a wait must not rely on checks made before it.
QCoro::Task<> CoreModel::refreshState()
{
    QPointer<CoreModel> self(this);
    const CoreState next = m_process->state();
    const int readyCount = m_process->readyCount();
    bool newReady = false;
    if (next.isRunning()) {
        // The tracker compares the ready count with what it saw before, so a restart that falls
        // wholly between two ticks is still noticed although both ticks see a running core.
        const CoreReadyTracker::Change change = m_readyTracker.observe(next, readyCount);
        newReady = change != CoreReadyTracker::Change::none;
        if (newReady) {
            m_loadFailures = 0;
            if (m_link)
                m_link->coreStarted();
            // Opening calls were sent to the previous core; after a restart they are dropped
            // before the dashboard loads, so that the load asks the new one.
            if (change == CoreReadyTracker::Change::restarted)
                m_dashboardBackend->dropOpeningCalls();
            if (change == CoreReadyTracker::Change::restarted && m_dashboard)
                m_dashboard->coreRestarted();
            if (m_dashboard)
                startTask(m_dashboard->load());
            if (m_settings)
                startTask(m_settings->load());
        }
    }
    setState(next);
    if (!next.isRunning())
        co_return;
    if (!newReady && m_link)
        m_link->retryGate();
    if (m_coreVersion != next.coreVersion) {
        m_coreVersion = next.coreVersion;
        Q_EMIT coreVersionChanged();
    }
    // Once texts are here the poll no longer asks for them; a later change of language arrives
    // through the settings store's callback.
    if (m_messages || m_loadingMessages)
        co_return;
    CoreProcess::Connection connection;
    try {
        connection = co_await m_process->connection();
    } catch (...) {
        co_return;
    }
    if (!self)
        co_return;
    // The failure count belongs to one connection. A deleted connection locks to null and so
    // differs from the live one, which gives a new connection its full five attempts.
    if (!m_hasFailuresConnection || m_failuresConnection.lock() != connection)
        m_loadFailures = 0;
    if (m_loadFailures >= failuresBeforeGivingUp)
        co_return; // until the connection changes or the user retries
    co_await loadMessages(connection);
}

// Runs until the stream ends or the model is gone. Each event is routed to its end before the next
// is taken, so a slow settings handler holds back the events behind it.
QCoro::Task<> CoreModel::listenForEvents()
{
    QPointer<CoreModel> self(this);
    EventStream& events = m_process->events();
    while (std::optional<CoreEvent> event = co_await events.next()) {
        if (!self)
            co_return;
        co_await self->route(std::move(*event));
    }
}

QCoro::Task<> CoreModel::route(CoreEvent event)
{
    // Preparation events and shell.open are used up here; the stores and the onboarding flow do
    // not see them.
    if (const std::optional<bool> preparing = StartupProgress::preparing(event)) {
        setPreparing(*preparing);
        co_return;
    }
    if (event.name == u"shell.open") {
        shellOpen(event.data);
        co_return;
    }
    QPointer<CoreModel> self(this);
    if (m_dashboard)
        startTask(m_dashboard->handle(event.name, event.data));
    if (m_settings)
        co_await m_settings->handle(event.name, event.data); // in order, in the loop itself
    if (self && self->m_onboarding)
        startTask(self->m_onboarding->handle(event.name, event.data));
}

// Returns nothing when the data is no object, url is missing or no text, the address is malformed
// or the scheme is another one. Strict mode rejects malformed text instead of repairing it. A
// scheme written HTTPS passes; http and file do not.
std::optional<QUrl> CoreModel::shellOpenLink(const JSONValue& data)
{
    const JSONValue::Object* object = data.ifObject();
    const JSONValue url = object ? object->value(u"url"_s) : JSONValue();
    const std::optional<JSONString> text = url.ifString();
    const QUrl parsed = text ? QUrl(text->toString(), QUrl::StrictMode) : QUrl();
    if (!parsed.isValid() || parsed.scheme().toLower() != u"https"_s)
        return std::nullopt;
    return parsed;
}

void CoreModel::shellOpen(const JSONValue& data)
{
    const std::optional<QUrl> link = shellOpenLink(data);
    if (!link) {
        m_log.notice(u"shell.open ohne https-Link verworfen");
        return;
    }
    m_setup.workspace->open(*link);
}

// ---- texts and stores ----

QCoro::Task<> CoreModel::loadMessages(std::shared_ptr<RPCConnection> connection)
{
    // Tested again because two refreshes can both have passed the check in refreshState while they
    // waited for the connection.
    if (m_loadingMessages)
        co_return;
    m_loadingMessages = true;
    QPointer<CoreModel> self(this);
    const CoreClient client(connection);
    // Sent now, beside the texts it does not depend on, and read once they are in.
    QCoro::Task<CoreHello> greeting = client.hello();
    // The texts of the language the last launch showed go out beside the settings too, so the
    // window is built as soon as they are in; settings naming another language ask again.
    const std::optional<QString> lastLocale = m_launchCache.appLocale();
    std::optional<QCoro::Task<Messages>> lastTexts;
    if (lastLocale)
        lastTexts.emplace(client.messages(*lastLocale));
    std::exception_ptr failure;
    std::optional<Messages> loaded;
    try {
        const CoreSettingsSnapshot snapshot = co_await client.settings(textLoadLimit);
        if (!self)
            co_return;
        // Reported once per run, and a present false counts as a report; while the value is
        // absent, a later load may still deliver it.
        if (!m_lumoInstalledReported && snapshot.lumoAssistantInstalled) {
            m_lumoInstalledReported = true;
            if (m_link)
                m_link->lumoInstalled(*snapshot.lumoAssistantInstalled);
        }
        // If the last launch showed de-CH and the settings now resolve to de-CH, the request
        // already under way is used. If they resolve to another language, its answer is ignored
        // and the right texts are requested.
        if (lastTexts && snapshot.resolvedAppLocale == *lastLocale)
            loaded = co_await std::move(*lastTexts);
        else
            loaded = co_await client.messages(snapshot.resolvedAppLocale);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    // Each way to get here without texts went through the catch above, so failure is set;
    // countLoadFailure needs that, as rethrowing a null exception is undefined.
    if (!loaded) {
        countLoadFailure(failure, connection);
        m_loadingMessages = false;
        co_return;
    }
    // The texts are stored before the stores are made, because makeStores is given them and
    // rememberLaunchValues reads their locale.
    setMessages(*loaded);
    m_loadFailures = 0;
    setLoadFailed(false);
    bool builtinWithings = false;
    bool builtinStrava = false;
    try {
        // The greeting is optional: if it fails, both flags stay false and the stores are made all
        // the same.
        const CoreHello hello = co_await std::move(greeting);
        builtinWithings = hello.builtinWithings;
        builtinStrava = hello.builtinStrava;
    } catch (...) {
    }
    if (!self)
        co_return;
    makeStores(*m_messages, builtinWithings, builtinStrava);
    m_loadingMessages = false;
}

void CoreModel::countLoadFailure(const std::exception_ptr& failure, const std::shared_ptr<RPCConnection>& connection)
{
    bool timedOut = false;
    try {
        // Rethrowing is the way to learn the type of a stored exception. Just a timeout during
        // preparation goes uncounted; other errors count even while the core prepares.
        std::rethrow_exception(failure);
    } catch (const RPCError& error) {
        timedOut = error == RPCError::timeout();
    } catch (...) {
    }
    if (m_preparing && timedOut) {
        m_log.notice(u"Kern bereitet noch Daten vor, Texte folgen");
        return; // not counted: the next tick tries again
    }
    m_log.error(u"Texte aus dem Kern nicht geladen");
    m_failuresConnection = connection;
    m_hasFailuresConnection = true;
    // The count is raised before the comparison, so failures one to four are only logged and the
    // fifth sets loadFailed, after which refreshState stops asking on this connection.
    if (++m_loadFailures >= failuresBeforeGivingUp)
        setLoadFailed(true);
}

QCoro::Task<> CoreModel::retryLoad()
{
    if (!m_state.isRunning())
        co_return;
    QPointer<CoreModel> self(this);
    CoreProcess::Connection connection;
    try {
        connection = co_await m_process->connection();
    } catch (...) {
        co_return;
    }
    if (!self)
        co_return;
    m_loadFailures = 0;
    setLoadFailed(false);
    // The connection is recorded with the fresh count, so refreshState goes on counting on it
    // instead of taking it for a new one.
    m_failuresConnection = connection;
    m_hasFailuresConnection = true;
    co_await loadMessages(connection);
}

void CoreModel::makeStores(const Messages& messages, bool builtinWithings, bool builtinStrava)
{
    if (m_settings)
        return; // once per run; later loads only refresh the texts
    const QString appName = m_setup.identity.name;
    m_dashboard = std::make_unique<DashboardStore>(*m_dashboardBackend, false, messages, appName, *m_setup.defaults,
                                                   [] { return MacUnitDefaults::current(); });
    m_layoutBackend = std::make_unique<CoreDashboardBackend>(CoreDashboardBackend::forProcess(*m_process));
    m_widgetBoard = std::make_unique<WidgetBoardStore>(*m_layoutBackend, WidgetBoardStore::newOrigin(),
                                                       WidgetBoardStore::defaultDebounce, *m_setup.clock);
    m_dashboard->setWidgetBoard(m_widgetBoard.get());
    m_linkDays.apply(*m_dashboard);
    if (m_link)
        m_link->attach(*m_dashboard);

    QPointer<DashboardStore> dashboard(m_dashboard.get());
    // The filter belongs to the model and can outlive the dashboard store during teardown, hence
    // the weak pointer in its callback.
    auto* localeFilter = new LocaleChangeFilter(
        [dashboard] {
            if (dashboard)
                startTask(dashboard->localeChanged());
        },
        this);
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(localeFilter);

    m_settingsHost = std::make_shared<AppSettingsHost>(*m_setup.workspace, *m_setup.pasteboard);
    QPointer<CoreModel> self(this);
    m_settingsHost->relaunch = [self] {
        if (self)
            startTask(AppRelaunch::relaunch(*self));
    };
    SettingsStore::Setup settings;
    settings.backend = std::make_shared<CoreSettingsBackend>(clientSourceOf(*m_process));
    settings.host = m_settingsHost;
    settings.messages = messages;
    settings.appName = appName;
    settings.builtinWithings = builtinWithings;
    settings.builtinStrava = builtinStrava;
    settings.copiedDuration = 1800ms;
    settings.clock = m_setup.clock;
    settings.dataFolders = {m_dataFolder};
    auto store = std::make_unique<SettingsStore>(std::move(settings));
    QPointer<SettingsStore> weakStore(store.get());
    // The settings store is given this host, so the host looks back at it weakly: an owning
    // pointer would keep both alive. The label function tests again, since it may be called after
    // the store is gone.
    m_settingsHost->confirmLabels = [weakStore]() -> std::optional<std::pair<AppSettingsHost::Label, QString>> {
        if (!weakStore)
            return std::nullopt;
        return std::pair{AppSettingsHost::Label(
                             [weakStore](const QString& key) { return weakStore ? weakStore->text(key) : QString(); }),
                         weakStore->text(u"health.import.cancel"_s)};
    };
    store->setOnMessagesChanged([self, dashboard](const Messages& texts) {
        if (!self)
            return;
        // The new texts must be stored before the launch values are remembered; the other way
        // round, the old locale would be saved for the next launch.
        self->setMessages(texts);
        self->rememberLaunchValues();
        if (dashboard)
            startTask(dashboard->messagesChanged(texts));
    });
    store->setOnSyncSucceeded([dashboard] {
        if (dashboard)
            dashboard->syncSucceededElsewhere();
    });
    // Assigned before followAppearance runs, which reads m_settings without a null test. From here
    // on makeStores returns at its first check.
    m_settings = std::move(store);
    if (m_link)
        m_link->attach(*m_settings);
    connect(m_settings.get(), &SettingsStore::snapshotChanged, this, &CoreModel::followAppearance);
    // Called once by hand, because a snapshot that is already present would not raise the signal
    // just connected.
    followAppearance();
    startTask(m_settings->load());
    Q_EMIT storesMade();
    // After the windows have learnt of the stores: the first view, mostly in by now (see start), is
    // built into a dashboard window that is already laid out at its size.
    startTask(loadDashboardThenSync());
}

QCoro::Task<> CoreModel::loadDashboardThenSync()
{
    QPointer<CoreModel> self(this);
    co_await m_dashboard->load();
    if (!self)
        co_return;
    // Automatic sync starts after the first load has ended, so the two do not compete, and the
    // cleanup offer follows.
    m_autoSync.start(*m_dashboard, *m_settings);
    co_await offerLegacyCleanup();
}

void CoreModel::followAppearance()
{
    if (!m_settings->snapshot())
        return; // the remembered appearance stays in force
    applyAppearance(m_setup.appearance ? *m_setup.appearance : Platform::Appearance::shared(),
                    m_settings->snapshot()->settings.resolvedAppearance());
    rememberLaunchValues();
}

void CoreModel::applyAppearance(Platform::Appearance& appearance, std::optional<ResolvedAppearance> value)
{
    // No value is treated as the system's appearance, so a missing choice also undoes a light or
    // dark one set earlier.
    switch (value.value_or(ResolvedAppearance::system)) {
    case ResolvedAppearance::light:
        appearance.setAppChoice(Platform::Appearance::AppChoice::light);
        break;
    case ResolvedAppearance::dark:
        appearance.setAppChoice(Platform::Appearance::AppChoice::dark);
        break;
    case ResolvedAppearance::system:
        appearance.setAppChoice(Platform::Appearance::AppChoice::system);
        break;
    }
}

QCoro::Task<> CoreModel::completeWithings(QString url)
{
    // No sign-in of this run can be pending before the settings store exists: the return is not acted on.
    if (!m_settings) {
        m_log.notice(u"Withings-Rückkehr: %1", {Platform::pub(u"verworfen"_s)});
        co_return;
    }
    QPointer<CoreModel> self(this);
    // The outcome is only logged here, and only if the model still exists after the wait.
    const bool ok = co_await m_settings->completeWithings(std::move(url));
    if (self)
        m_log.notice(u"Withings-Rückkehr: %1", {Platform::pub(ok ? u"ok"_s : u"fehlgeschlagen"_s)});
}

void CoreModel::rememberLaunchValues()
{
    // Either the snapshot or the texts can arrive first; nothing is saved until both are there, so
    // a half-known pair does not replace the remembered one.
    if (m_settings && m_settings->snapshot() && m_messages)
        m_launchCache.remember(m_settings->snapshot()->settings.appearance, m_messages->locale());
}

} // namespace DodiZavudiApp

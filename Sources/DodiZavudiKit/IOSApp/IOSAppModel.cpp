/*
 * Runs the app's life cycle: find or create the data key, start the core with it, load settings
 * and texts, then show the dashboard, and take all of it down again for a failure or a reset. The
 * steps are coroutines on one object that may be destroyed or stopped while they wait, so they
 * hold a `QPointer` to it and check it after waiting before they touch members. `m_isStarting` and
 * `m_isResetting` keep starts and resets from overlapping, and `m_stops` tells a waiting launch
 * that a stop came in between.
 */
#include "DodiZavudiKit/IOSApp/IOSAppModel.h"

#include "DodiZavudiKit/App/Consent/TermsAcceptance.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiKit/IOSApp/IOSAppModelSupport.h"
#include "DodiZavudiKit/IOSApp/ImportMetricsRecorder.h"
#include "DodiZavudiKit/IOSData/IOSDataFolder.h"
#include "DodiZavudiKit/IOSData/IOSDataReset.h"
#include "DodiZavudiKit/IOSData/IOSKeyPlan.h"
#include "DodiZavudiKit/Settings/SettingsStoreAttempt.h"
#include "Platform/Defaults.h"

#include <QDir>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <openssl/rand.h>

namespace DodiZavudiKit {

using IOSKeyPlan::Decision;
using IOSKeyPlan::LockReason;

namespace {

constexpr qint32 noStatus = -1; // a failure that carries no keychain status

// Anything but a clear answer locks: a key store that fails in an unforeseen way must never read as
// "no key", which would replace the data's key.
KeyStore::ReadResult readKey(KeyStore& keyStore)
{
    try {
        return keyStore.readResult();
    } catch (...) {
        return KeyStoreError::failed(noStatus);
    }
}

} // namespace

// Without a `today` function, the current moment is turned into a local day in the given time
// zone. The plan is captured by value, so the function does not depend on the model.
IOSAppModel::IOSAppModel(std::shared_ptr<KeyStore> keyStore, QString base, Platform::Defaults& defaults,
                         Operations operations, QTimeZone timeZone, Today today, QString systemLocaleTag,
                         QObject* parent)
    : QObject(parent), m_keyStore(std::move(keyStore)), m_base(std::move(base)), m_defaults(defaults),
      m_operations(std::move(operations)), m_timeZone(timeZone),
      m_today(today ? std::move(today)
                    : Today([plan = HealthDayPlan(timeZone)] { return plan.day(QDateTime::currentDateTimeUtc()); })),
      m_systemLocaleTag(std::move(systemLocaleTag)),
      m_metrics(ImportMetricsRecorder::create(ImportMetricsEnvironment::live(), recentDays, totalDays))
{
}

IOSAppModel::~IOSAppModel()
{
    // A run still under way stops at its next step instead of writing into a folder nobody watches.
    if (m_importer)
        m_importer->cancel();
    m_metrics->abort();
    // The store before its backend; the host stops when the session's last copy goes.
    m_dashboard.reset();
}

bool IOSAppModel::hasAcceptedTerms() const { return TermsAcceptance(m_defaults).hasAcceptedCurrent(); }

// A setting that was never written counts as not connected.
bool IOSAppModel::isHealthConnected() const { return m_defaults.boolean(healthConnectedKey).value_or(false); }

QString IOSAppModel::importStateFile() const
{
    return QDir(m_base).filePath(IOSDataFolder::folderName + QStringLiteral("/app/") + HealthImportStateFile::fileName);
}

QString IOSAppModel::importMetricsFile() const
{
    return QDir(m_base).filePath(IOSDataFolder::folderName + QStringLiteral("/app/import-metrics.json"));
}

QCoro::Task<> IOSAppModel::start()
{
    using Kind = IOSAppPhase::Kind;
    // A second call while a start or reset is under way, or once a session exists, does nothing.
    // The phase check below allows a new attempt only from the starting, locked and failed phases.
    if (m_isStarting || m_isResetting || m_session)
        co_return;
    if (!m_phase.is(Kind::starting) && !m_phase.is(Kind::locked) && !m_phase.is(Kind::failed))
        co_return;
    QPointer self(this);
    m_isStarting = true;
    setPhase(IOSAppPhase::of(Kind::starting));

    const std::shared_ptr<KeyStore> keyStore = m_keyStore;
    const QString appData = QDir(m_base).filePath(IOSDataFolder::folderName + QStringLiteral("/app"));
    // The key store and the disk are read on a worker thread. The lambda captures copies and not
    // the model, so it can finish even when the model is gone.
    QFuture<std::shared_ptr<Decision>> deciding = QtConcurrent::run([keyStore, appData] {
        return std::make_shared<Decision>(
            IOSKeyPlan::decide(readKey(*keyStore), IOSDataFolder::hasEncryptedData(appData)));
    });
    const std::shared_ptr<Decision> decision = co_await std::move(deciding);
    if (!self)
        co_return;

    switch (decision->kind()) {
    case Decision::Kind::start: {
        auto key = std::make_shared<const Platform::SecretBytes>(decision->takeKey());
        co_await launch(std::move(key));
        break;
    }
    case Decision::Kind::locked:
        setPhase(IOSAppPhase::locked(decision->reason()));
        break;
    case Decision::Kind::createAndStart:
        co_await createKeyAndLaunch();
        break;
    case Decision::Kind::createAndReimport:
        // Calls `resetData` directly because `wipeAll` would return at once while `m_isStarting`
        // is set. Passing false keeps the accepted terms and the health connection.
        co_await resetData(false);
        break;
    }
    if (self)
        m_isStarting = false;
}

// The new key goes into the key store before the core sees it. Launching first could encrypt data
// with a key that the next start cannot find.
QCoro::Task<> IOSAppModel::createKeyAndLaunch()
{
    QPointer self(this);
    auto key = std::make_shared<Platform::SecretBytes>(32);
    // `RAND_bytes` returns 1 only on success; with any other result the buffer must not serve as a
    // key.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key->data()), int(key->size())) != 1) {
        setPhase(IOSAppPhase::locked(LockReason::failed));
        co_return;
    }
    const std::shared_ptr<KeyStore> keyStore = m_keyStore;
    // Failures come back as a lock reason instead of an exception, so the code after the wait has
    // one path for all of them.
    QFuture<std::optional<LockReason>> storing = QtConcurrent::run([keyStore, key]() -> std::optional<LockReason> {
        try {
            keyStore->add(key->view());
            return std::nullopt;
        } catch (const KeyStoreError& error) {
            return IOSKeyPlan::lockReason(error);
        } catch (...) {
            return LockReason::failed;
        }
    });
    const std::optional<LockReason> refused = co_await std::move(storing);
    if (!self)
        co_return;
    if (refused) {
        setPhase(IOSAppPhase::locked(*refused));
        co_return;
    }
    co_await launch(std::move(key));
}

// Brings up the core, then its settings, texts and dashboard, in that order because each step
// needs the one before. Each failure goes through `failLaunch`, which also takes down what was
// already started.
QCoro::Task<> IOSAppModel::launch(std::shared_ptr<const Platform::SecretBytes> key)
{
    QPointer self(this);
    // Remembered before the first wait. If a stop raises the count from 4 to 5 meanwhile, the
    // comparison differs and the launch gives up.
    const qint64 stops = m_stops;
    // Whether this launch was overtaken by a stop while it waited; what it started is then its own
    // to stop, and it touches nothing of the model's any more.
    const auto overtaken = [&] { return !self || m_stops != stops; };

    std::optional<IOSDataFolder::Folders> folders;
    // The exception is carried out of the handler because C++ does not allow `co_await` inside a
    // catch block.
    std::exception_ptr error;
    try {
        folders = IOSDataFolder::prepare(m_base);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        co_await failLaunch(error);
        co_return;
    }

    JSCoreStart options{folders->userData, folders->appData, m_systemLocaleTag, std::move(key), false};
    Attempt<IOSCoreSession> started = co_await attempt(m_operations.startCore(std::move(options)));
    if (overtaken()) {
        // `m_session` is not set yet, so `stopEverything` could not have seen this session; it has
        // to be stopped here.
        if (started)
            co_await started->stop();
        co_return;
    }
    if (!started) {
        co_await failLaunch(started.error);
        co_return;
    }
    // From here on the session belongs to the model and `stopEverything` ends it, so the later
    // overtaken checks can simply return.
    m_session = *started;
    const CoreClient client = started->client;
    setCore(client);
    makeImporter(client);

    Attempt<CoreSettingsSnapshot> settings = co_await attempt(client.settings(callLimit));
    if (overtaken())
        co_return;
    if (!settings) {
        co_await failLaunch(settings.error);
        co_return;
    }
    Attempt<Messages> texts = co_await attempt(client.messages(settings->resolvedAppLocale));
    if (overtaken())
        co_return;
    if (!texts) {
        co_await failLaunch(texts.error);
        co_return;
    }
    setMessages(*texts);

    std::shared_ptr<DashboardBackend> backend = m_operations.makeBackend(client);
    // The store works on the backend it is given here, so both are handed to `setDashboard`
    // together, which keeps the backend for as long as the store needs it.
    auto store = std::make_unique<DashboardStore>(*backend, false, *texts, appName, m_defaults, nullptr,
                                                  std::chrono::milliseconds(150));
    setDashboard(std::move(store), std::move(backend));
    // Must follow `setDashboard`, because the forwarding takes its target from `m_dashboard`.
    startForwardingEvents(client.connection());
    syncImportInfo();
    co_await route(*settings);
}

QCoro::Task<> IOSAppModel::failLaunch(std::exception_ptr error)
{
    QPointer self(this);
    // Stopping comes first, so that the failed phase is announced when no session or dashboard is
    // left. Only the error's type name is shown, not its message.
    co_await stopEverything();
    if (self)
        setPhase(IOSAppPhase::failed(IOSAppModelSupport::errorTypeName(error)));
}

void IOSAppModel::startForwardingEvents(std::shared_ptr<RPCConnection> connection)
{
    // Each forwarding run has its own flag. Setting one shared flag back to false could revive the
    // previous run, whereas the old flag stays true for good.
    if (m_eventsCancelled)
        *m_eventsCancelled = true;
    m_eventsCancelled = std::make_shared<bool>(false);
    IOSAppModelSupport::forwardEvents(std::move(connection), QPointer<DashboardStore>(m_dashboard.get()),
                                      m_eventsCancelled);
}

// Takes everything down in dependency order: the importer that uses the core first, then the event
// forwarding, then the session, and last the values shown to the user. It also works when little
// or nothing was started, since missing parts are skipped.
QCoro::Task<> IOSAppModel::stopEverything()
{
    QPointer self(this);
    ++m_generation;
    // Raised before the first wait, so a launch that resumes in the meantime already sees that it
    // was overtaken.
    ++m_stops;
    // The local copy keeps the importer alive during the wait, even if the member is reset.
    if (const std::shared_ptr<HealthImporter> importer = m_importer) {
        co_await importer->cancelAndWait();
        if (!self)
            co_return;
    }
    m_importRun.reset();
    setIsImportRunning(false);
    m_measuringFirstImport = false;
    m_metrics->abort();
    m_progressReader.reset();
    if (m_eventsCancelled)
        *m_eventsCancelled = true;
    m_eventsCancelled.reset();
    m_importer.reset();
    // The session is moved out of the member before the wait, so a second call finds it empty and
    // does not stop it twice.
    if (std::optional<IOSCoreSession> session = std::exchange(m_session, std::nullopt)) {
        co_await session->stop();
        if (!self)
            co_return;
    }
    setCore(std::nullopt);
    setDashboard(nullptr, nullptr);
    setMessages(std::nullopt);
    setHistoryProgress(std::nullopt);
    setImportError(std::nullopt);
    setLastRefresh(std::nullopt);
    setHistoryDoneThrough(std::nullopt);
    setHistoryFraction(std::nullopt);
    m_steps = {};
}

// Stops everything, wipes the data and launches again with a new key. With `resetSetup` the
// accepted terms, the health connection and the demo choice are cleared too. The resetting flag
// stays set throughout, which keeps `start` and `sceneBecameActive` from stepping in.
QCoro::Task<> IOSAppModel::resetData(bool resetSetup)
{
    QPointer self(this);
    setIsResetting(true);
    co_await stopEverything();
    if (!self)
        co_return;
    if (resetSetup) {
        TermsAcceptance(m_defaults).reset();
        m_defaults.setBoolean(healthConnectedKey, false);
        m_defaults.setBoolean(demoChosenKey, false);
    }
    const std::shared_ptr<KeyStore> keyStore = m_keyStore;
    // The paths are computed before the worker starts, so it never reads the model. An empty text
    // stands for success; otherwise it holds the error's type name.
    QFuture<QString> wiping = QtConcurrent::run([keyStore, base = m_base, state = importStateFile()] {
        try {
            IOSDataReset::wipe(base, *keyStore, state);
            return QString();
        } catch (...) {
            return IOSAppModelSupport::errorTypeName(std::current_exception());
        }
    });
    const QString failure = co_await std::move(wiping);
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        setIsResetting(false);
        setPhase(IOSAppPhase::failed(failure));
        co_return;
    }
    // `stopEverything` has already raised `m_stops`, so the launch that follows takes the new
    // count as its starting point and is not mistaken for an overtaken one.
    co_await createKeyAndLaunch();
    if (self)
        setIsResetting(false);
}

QCoro::Task<> IOSAppModel::wipeAll()
{
    if (m_isResetting || m_isStarting)
        co_return;
    co_await resetData(true);
}

QCoro::Task<> IOSAppModel::wipeFromLock()
{
    if (m_isResetting || m_isStarting || !offersWipeFromLock())
        co_return;
    // Unlike `wipeAll`, this keeps the accepted terms and the setup choices.
    co_await resetData(false);
}

// Returning to the app starts an import if health is connected and none is running. A lock because
// the key was not readable at that moment is tried again here; other lock reasons are left as they
// are.
QCoro::Task<> IOSAppModel::sceneBecameActive()
{
    using Kind = IOSAppPhase::Kind;
    if (m_isResetting)
        co_return;
    if (m_phase.is(Kind::importing) || m_phase.is(Kind::noData) || m_phase.is(Kind::dashboard)) {
        if (isHealthConnected() && !m_importRun)
            runImport();
    } else if (m_phase.isLocked(LockReason::notReadableNow)) {
        co_await start();
    }
}

QCoro::Task<> IOSAppModel::messagesChanged(Messages messages)
{
    // The model keeps a copy first, since the text set is moved into the store afterwards.
    setMessages(messages);
    if (DashboardStore* store = m_dashboard.get())
        co_await store->messagesChanged(std::move(messages));
}

// ---- observed values ----

namespace {

// Returns whether the value changed, so the setters below emit their signal only for a real change
// and repeated calls stay silent.
template <typename T> bool assign(T& field, T value)
{
    if (field == value)
        return false;
    field = std::move(value);
    return true;
}

} // namespace

void IOSAppModel::setPhase(IOSAppPhase phase)
{
    if (assign(m_phase, std::move(phase)))
        Q_EMIT phaseChanged();
}

void IOSAppModel::setHistoryProgress(std::optional<IOSImportSteps> steps)
{
    if (assign(m_historyProgress, steps))
        Q_EMIT historyProgressChanged();
}

void IOSAppModel::setImportError(std::optional<IOSImportError> error)
{
    if (assign(m_importError, error))
        Q_EMIT importErrorChanged();
}

void IOSAppModel::setIsResetting(bool resetting)
{
    if (assign(m_isResetting, resetting))
        Q_EMIT isResettingChanged();
}

void IOSAppModel::setIsImportRunning(bool running)
{
    if (assign(m_isImportRunning, running))
        Q_EMIT isImportRunningChanged();
}

void IOSAppModel::setMessages(std::optional<Messages> messages)
{
    if (assign(m_messages, std::move(messages)))
        Q_EMIT messagesUpdated();
}

// Emits on every call without comparing, so setting an empty core twice signals twice.
void IOSAppModel::setCore(std::optional<CoreClient> core)
{
    m_core = std::move(core);
    Q_EMIT coreChanged();
}

void IOSAppModel::setLastRefresh(std::optional<QDateTime> lastRefresh)
{
    if (assign(m_lastRefresh, std::move(lastRefresh)))
        Q_EMIT lastRefreshChanged();
}

void IOSAppModel::setHistoryDoneThrough(std::optional<QString> day)
{
    if (assign(m_historyDoneThrough, std::move(day)))
        Q_EMIT historyDoneThroughChanged();
}

void IOSAppModel::setHistoryFraction(std::optional<double> fraction)
{
    if (assign(m_historyFraction, fraction))
        Q_EMIT historyFractionChanged();
}

void IOSAppModel::setDashboard(std::unique_ptr<DashboardStore> store, std::shared_ptr<DashboardBackend> backend)
{
    // The members hold the new pair before the old store is destroyed, so code that runs during
    // its destruction finds the new dashboard and not a half-destroyed one.
    std::swap(m_dashboard, store);
    std::swap(m_backend, backend);
    store.reset();
    // The old store's calls may still be finishing: its backend goes on a later turn of the loop.
    if (backend)
        QTimer::singleShot(0, QCoreApplication::instance(), [retired = std::move(backend)] {});
    Q_EMIT dashboardChanged();
}

} // namespace DodiZavudiKit

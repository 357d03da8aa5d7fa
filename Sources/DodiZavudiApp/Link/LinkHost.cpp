/*
 * Ties the writer role, the fetch gate and the link server to the running core and to the
 * dashboard and settings stores. A change of writer is queued, published to the stores, announced
 * to the link's clients and then taken through the gate, one change at a time. The server works
 * through callbacks that look up the core when they are called; once it listens, the take-over
 * check starts. Coroutines and timers can resume after the host is gone, so they hold it weakly
 * and test it before touching a member.
 */
#include "DodiZavudiApp/Link/LinkHost.h"

#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/Link/HealthUpdateResponder.h"

#include "BramwickLinkCore/Files/LinkPaths.h"
#include "BramwickLinkCore/Protocol/TrustPolicy.h"
#include "BramwickLinkCore/Writer/WriterStore.h"
#include "BramwickUI/StartTask.h"
#include "DodiZavudiKit/App/Identity/AppIdentity.h"
#include "DodiZavudiKit/App/Identity/AppInfo.h"
#include "DodiZavudiKit/Core/Client/CoreClient.h"
#include "DodiZavudiKit/Core/Client/CoreHealthLink.h"
#include "DodiZavudiKit/Core/CoreProcess.h"
#include "DodiZavudiKit/Core/SharedFolderPath.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiKit/Link/HealthDayEntriesProvider.h"
#include "DodiZavudiKit/Settings/SettingsStore.h"

#include "Platform/BundleInfo.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QTimer>

namespace DodiZavudiApp {

using namespace DodiZavudiKit;
using BramwickLinkCore::WriterMode;
using BramwickLinkCore::WriterRecord;
using BramwickUI::startTask;

namespace {

const QString shortName = QStringLiteral("health");

// A client over the running core; none while it starts, has stopped or failed.
QCoro::Task<std::optional<CoreClient>> runningCore(CoreProcess& process)
{
    if (!process.state().isRunning())
        co_return std::nullopt;
    // The core can stop between the check above and the end of this await, so a throw gives the
    // same empty result as a core that is not running.
    try {
        co_return CoreClient(co_await process.connection());
    } catch (...) {
        co_return std::nullopt;
    }
}

// Gives a null pointer instead of an error when the host is gone or the core is not running, so
// callers have one case to handle. The link takes over the client, which is moved out of the
// optional.
QCoro::Task<std::shared_ptr<CoreHealthLink>> coreLink(QPointer<LinkHost> host, CoreProcess* process)
{
    if (!host)
        co_return std::shared_ptr<CoreHealthLink>();
    std::optional<CoreClient> client = co_await runningCore(*process);
    if (!client)
        co_return std::shared_ptr<CoreHealthLink>();
    co_return std::make_shared<CoreHealthLink>(std::move(*client));
}

} // namespace

LinkHost::Setup LinkHost::Setup::forApplication(const QString& home)
{
    const Platform::BundleInfo& bundle = Platform::BundleInfo::main();
    Setup setup;
    setup.home = home;
    setup.fallbackDirectory = BramwickLinkCore::LinkPaths::fallbackDirectory();
    setup.trust = Platform::ExecutableTrust::fromBundle();
    setup.appVersion = AppInfo::current(bundle).version;
    setup.appId = AppIdentity::current().bundleId;
    setup.logSubsystem = AppIdentity::current().logSubsystem();
    return setup;
}

// Members are initialised in the order the header declares them. m_setup must stay ahead of m_log,
// m_writer and m_startedAt, which read it because the parameter has been moved from, and m_writer
// ahead of m_startup.
LinkHost::LinkHost(CoreProcess& process, Setup setup, QObject* parent)
    : QObject(parent), m_process(process), m_setup(std::move(setup)),
      m_log(m_setup.logSubsystem, QStringLiteral("link")),
            m_writer(std::make_shared<WriterController>(
                BramwickLinkCore::WriterStore(BramwickLinkCore::WriterStore::defaultURL(shortName, m_setup.home)),
                *m_setup.clock)),
            m_startup(std::make_shared<WriterStartup>(m_writer)), m_startedAt(m_setup.clock->now())
{
    // The send callback needs the very gate it is passed to, which does not exist yet, so it
    // captures an empty holder that is filled below. The holder's reference is weak: a strong one
    // would let the gate own itself through its callback and never be freed.
    auto gateRef = std::make_shared<std::weak_ptr<FetchGate>>();
    m_gate = std::make_shared<FetchGate>(
        [startup = m_startup, writer = m_writer]() -> QCoro::Task<WriterMode> {
            // Makes sure the writer file has been read, whether the gate or startWriter() comes
            // first. The role is then taken from current(), because the record start() returns is
            // cached and does not follow later changes.
            startup->start();
            co_return writer->current().writer;
        },
        [process = &m_process, gateRef](bool paused) -> QCoro::Task<> {
            // The gate goes on after this send even when the host has gone meanwhile: keep it a turn longer.
            std::shared_ptr<FetchGate> keep = gateRef->lock();
            // A guard, so the extra turn is granted on a throw as well as on a normal end. The
            // timer's empty lambda does nothing but hold the reference.
            const auto release =
                qScopeGuard([keep] { QTimer::singleShot(0, QCoreApplication::instance(), [keep] {}); });
            // A failure leaves the gate not ready; the state poll retries it.
            const CoreClient client(co_await process->connection());
            co_await CoreHealthLink(client).setFetchPaused(paused);
        });
    *gateRef = m_gate;
    QPointer<LinkHost> self(this);
    // The dashboard hears of both directions, ready and not ready; onStateChange runs only when
    // the gate turns ready.
    m_gate->onReadyChange = [self](bool ready) {
        if (!self)
            return;
        if (self->m_dashboard)
            self->m_dashboard->setFetchGateReady(ready);
        if (ready && self->onStateChange)
            self->onStateChange();
    };
    m_writer->onChange([self](const WriterRecord& record) {
        if (self)
            self->writerChanged(record);
    });
}

LinkHost::~LinkHost()
{
    if (m_takeoverCheck)
        m_takeoverCheck->stop();
}

const WriterRecord& LinkHost::startWriter()
{
    const WriterRecord& record = m_startup->start();
    // The returned record is that of the first read, however often this is called. The flag comes
    // from the current role, which may have changed since.
    publishLumoWrites(m_writer->current().writer == WriterMode::lumo);
    return record;
}

void LinkHost::publishLumoWrites(bool writes)
{
    m_lumoWrites = writes;
    if (m_dashboard)
        m_dashboard->setLumoWrites(writes);
    if (m_settings)
        m_settings->setLumoWrites(writes);
}

void LinkHost::writerChanged(const WriterRecord& record)
{
    // One change after the other, in the order they were committed.
    m_writerChanges.push_back(record);
    // While the handler is suspended in the gate, a further change is only queued, and the running
    // loop picks it up when it resumes. Starting a second handler would let the two overlap and
    // break the order.
    if (!m_handlingWriterChanges)
        startTask(handleWriterChanges());
}

QCoro::Task<> LinkHost::handleWriterChanges()
{
    QPointer<LinkHost> self(this);
    m_handlingWriterChanges = true;
    while (self && !m_writerChanges.empty()) {
        // Copied, not referenced: the pop on the next line destroys the queue's element.
        const WriterRecord record = m_writerChanges.front();
        m_writerChanges.pop_front();
        publishLumoWrites(record.writer == WriterMode::lumo);
        m_log.notice(u"Schreiber: %1", {Platform::pub(BramwickLinkCore::rawValue(record.writer))});
        // The gate is told before the clients are, so a request sent in answer to the event meets
        // a gate that has the change marked.
        m_gate->markWriterChanged();
        broadcast(QStringLiteral("data.changed"), HealthLinkHandler::writerChangedEvent(record));
        // A copy of its own keeps the gate alive through the await even if the host goes. After
        // it, self is tested before any member is used again.
        const std::shared_ptr<FetchGate> gate = m_gate;
        co_await gate->writerChanged();
    }
    if (self)
        m_handlingWriterChanges = false;
}

// Without a server the event is dropped, not kept for later. That is so before startServer() and
// after takeServer().
void LinkHost::broadcast(const QString& event, const BramwickLinkCore::JSONValue& data)
{
    if (m_server)
        m_server->broadcast(event, data);
}

void LinkHost::lumoInstalled(bool installed)
{
    // The stored role has to be loaded before the installation state is applied to it.
    startWriter();
    m_writer->applyLumoInstalled(installed);
}

void LinkHost::coreStarted() { startTask(m_gate->coreStarted()); }

void LinkHost::retryGate() { startTask(m_gate->retryIfNeeded()); }

// Turns a throw into false for the button that asked. The stores' flags are not set here but in
// the change handler, once the controller reports the new record.
QCoro::Task<bool> LinkHost::takeOver()
{
    try {
        m_writer->takeOver();
        co_return true;
    } catch (...) {
        co_return false;
    }
}

// A store's "take over" button asks this host, as long as there is one.
void LinkHost::performTakeOverFor(DodiZavudiKit::TakeOverAction& action)
{
    action.setPerform([self = QPointer(this)]() -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        co_return co_await self->takeOver();
    });
}

void LinkHost::attach(DashboardStore& store)
{
    // Anything published before the store was attached has passed it by, so the present values are
    // handed over here. Later ones arrive through publishLumoWrites() and the gate's ready
    // callback.
    m_dashboard = &store;
    store.setLumoWrites(m_lumoWrites);
    performTakeOverFor(store.takeOver());
    store.setFetchGateReady(m_gate->ready());
    store.setOnHealthDataChanged([self = QPointer(this)] {
        if (self)
            self->coreHealthDataChanged();
    });
}

void LinkHost::attach(SettingsStore& store)
{
    m_settings = &store;
    store.setLumoWrites(m_lumoWrites);
    performTakeOverFor(store.takeOver());
}

void LinkHost::coreHealthDataChanged()
{
    // A sync the link started sends its own event when it ends.
    if (m_writer->isLinkSyncing())
        return;
    broadcast(QStringLiteral("data.changed"), BramwickLinkCore::JSONValue::Object{{QStringLiteral("kind"), "health"}});
}

void LinkHost::startServer(CoreModel& model, Delegate delegate, std::chrono::milliseconds retryFor)
{
    if (m_server)
        return;
    QPointer<LinkHost> self(this);
    CoreProcess* process = &model.process();

    HealthLinkHandler::Parts parts;
    parts.writer = m_writer;
    // The core is looked up at each call, so the handler copes with one that starts late or stops.
    // An empty result means there is none just now.
    parts.core = [self, process]() -> QCoro::Task<std::shared_ptr<const HealthLinkCore>> {
        co_return co_await coreLink(self, process);
    };
    parts.ui = std::make_shared<LinkUI>(std::move(delegate.openFromLink));
    parts.appVersion = m_setup.appVersion;
    parts.appId = m_setup.appId;
    parts.sharedFolder = SharedFolderPath::defaultPath(m_setup.home);
    parts.broadcast = [self](QString event, BramwickLinkCore::JSONValue data) {
        if (self)
            self->broadcast(event, data);
    };
    // False once the host is gone; otherwise the gate is asked about the role as it stands at this
    // moment.
    parts.gateReady = [self]() -> QCoro::Task<bool> {
        co_return self && self->m_gate->isReady(self->m_writer->current().writer);
    };
    parts.sleep = [clock = m_setup.clock](std::chrono::milliseconds delay) -> QCoro::Task<> {
        co_await Platform::sleepFor(*clock, delay);
    };
    auto handler = std::make_shared<HealthLinkHandler>(std::move(parts));

    BramwickLink::LinkServer::Providers providers;
    Platform::Clock* clock = m_setup.clock;
    providers.day = std::make_shared<HealthDayEntriesProvider>(
        m_setup.appId, m_setup.appVersion,
        [self, process]() -> QCoro::Task<std::shared_ptr<const HealthDaySleepSource>> {
            co_return co_await coreLink(self, process);
        },
        [clock] { return clock->currentDateTime(); });
    providers.update =
        std::make_shared<HealthUpdateResponder>(std::move(delegate.updateBusy), std::move(delegate.terminate));

    m_server = std::make_unique<BramwickLink::LinkServer>(shortName, m_setup.policy, m_setup.trust, handler,
                                                          std::move(providers), m_setup.home, m_setup.fallbackDirectory,
                                                          *m_setup.clock);
    listen(m_setup.clock->now() + retryFor);
}

void LinkHost::listen(Platform::Clock::Duration deadline)
{
    try {
        const auto result = m_server->start();
        if (result.kind == BramwickLink::SocketServer::StartResult::Kind::alreadyRunning) {
            // With the default retryFor of zero the deadline is already reached at the first try,
            // so a held lock is final. With 1000 ms the tries fall at about 0, 250, 500, 750 and
            // 1000 ms, and the last one gives up.
            if (m_setup.clock->now() < deadline) {
                QPointer<LinkHost> self(this);
                m_setup.clock->schedule(std::chrono::milliseconds(250), [self, deadline] {
                    // After takeServer() there is nothing left to start: the retry ends quietly
                    // and serverStarted is not emitted.
                    if (self && self->m_server)
                        self->listen(deadline);
                });
                return;
            }
            m_log.notice(u"Link-Server nicht gestartet: Sperre belegt (andere Instanz)");
            Q_EMIT serverStarted(false);
            return;
        }
    } catch (...) {
        m_log.error(u"Link-Server nicht gestartet");
        Q_EMIT serverStarted(false);
        return;
    }
    m_log.notice(u"Link-Server bereit");
    // Started before the signal, so a directly connected receiver already finds
    // takeoverCheckRunning() true.
    startTakeoverCheck();
    Q_EMIT serverStarted(true);
}

void LinkHost::startTakeoverCheck()
{
    if (m_takeoverCheck)
        return;
    CoreProcess* process = &m_process;
    m_takeoverCheck = std::make_unique<WriterTakeoverCheck>(
        m_writer, m_startedAt,
        [process]() -> QCoro::Task<std::optional<WriterTakeoverCheck::CoreState>> {
            std::optional<CoreClient> client = co_await runningCore(*process);
            // A core that is not running and a request that fails both give the check an empty
            // state.
            if (!client)
                co_return std::nullopt;
            try {
                co_return co_await client->writerTakeoverState();
            } catch (...) {
                co_return std::nullopt;
            }
        },
        *m_setup.clock);
    startTask(m_takeoverCheck->run());
}

} // namespace DodiZavudiApp

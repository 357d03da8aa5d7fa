#include "BramwickLink/Server/LinkServer.h"

#include "BramwickLink/Notices/LinkNoticeHub.h"
#include "BramwickLink/Server/LinkLog.h"

#include "Platform/BundleInfo.h"
#include "Platform/SiblingApps.h"

#include <QCoreApplication>

#include <atomic>

namespace BramwickLink {

using namespace BramwickLinkCore;

namespace {

const Platform::Logger& log() { return linkLog(LinkLogCategory::server); }

} // namespace

// The live-connection count, shared with the I/O thread and every connection's close.
struct LinkServer::Admission {
    std::atomic<int> live{0};
    std::atomic<bool> warnedFull{false};

    bool tryAdmit()
    {
        if (live.fetch_add(1) < maxConnections)
            return true;
        live.fetch_sub(1);
        if (!warnedFull.exchange(true))
            log().error(u"Zu viele Verbindungen, weitere werden geschlossen");
        return false;
    }
    void release()
    {
        if (live.fetch_sub(1) <= maxConnections)
            warnedFull = false;
    }
};

struct LinkServer::State {
    PeerVerifier verifier;
    QSet<QString> allowedCallers;
    QSet<QString> allowedSiblings;
    std::shared_ptr<const LinkDispatcher> dispatcher;
    std::shared_ptr<Admission> admission = std::make_shared<Admission>();
    std::map<LinkConnection*, std::shared_ptr<LinkConnection>> connections;
    bool stopped = true;

    void broadcast(const QString& event, const JSONValue& data)
    {
        const QByteArray line = RPCMessage::event(event, data).encodeLine();
        if (line.isEmpty())
            return;
        if (line.size() > LinkConnection::maxAnswerBytes) {
            log().error(u"Ereignis %1 zu gross, nicht gesendet", {Platform::pub(event)});
            return;
        }
        for (const auto& [key, connection] : connections) {
            if (connection->role() == LinkCallerRole::sibling)
                continue;
            if (connection->withShared([](const LinkConnection::Shared& s) { return s.helloed && !s.closed; }))
                connection->enqueue(line);
        }
    }
};

namespace {

QCoro::Task<> serveRegistered(std::weak_ptr<LinkServer::State> weakState, std::shared_ptr<LinkConnection> connection);

} // namespace

LinkServer::LinkServer(QString shortName, TrustPolicy policy, Platform::ExecutableTrust trust, std::shared_ptr<LinkAppHandler> handler,
                       Providers providers, QString home, QString fallbackDirectory, Platform::Clock& clock)
    : m_socket(std::move(shortName), std::move(home), std::move(fallbackDirectory))
    , m_state(std::make_shared<State>(State{PeerVerifier(policy, std::move(trust)), policy.allowedCallers(), policy.allowedSiblings(), {}}))
{
    LinkDispatcher::Parts parts;
    parts.handler = std::move(handler);
    parts.cache = std::make_shared<RequestIdCache>(requestIdCapacity, requestIdTTL, clock);
    parts.notices = providers.notices;
    if (providers.search)
        parts.search = std::make_shared<LinkSearchRunner>(providers.search, clock);
    if (providers.family)
        parts.family = std::make_shared<LinkFamilyRunner>(providers.family, providerDeadline, providerCap, clock);
    if (providers.day)
        parts.day = std::make_shared<LinkDayRunner>(providers.day, providerDeadline, providerCap, clock);
    parts.update = providers.update;
    m_state->dispatcher = std::make_shared<const LinkDispatcher>(std::move(parts), clock);
}

LinkServer::~LinkServer() { stop(); }

SocketServer::StartResult LinkServer::start()
{
    if (const std::shared_ptr<LinkNoticeHub> hub = m_state->dispatcher->notices()) {
        hub->setChangeHandler([weak = std::weak_ptr(m_state)](QStringList ids) {
            if (const auto state = weak.lock()) {
                JSONValue::Array array(ids.begin(), ids.end());
                state->broadcast(QStringLiteral("data.changed"), JSONValue::Object{{QStringLiteral("kind"), "notice"}, {QStringLiteral("ids"), array}});
            }
        });
    }
    m_state->stopped = false;
    // The handler runs on the I/O thread: it reads only what never changes after construction.
    const std::weak_ptr<State> weakState = m_state;
    const State* fixed = m_state.get();
    const std::shared_ptr<Admission> admission = m_state->admission;
    const PeerVerifier verifier = fixed->verifier;
    const QSet<QString> callers = fixed->allowedCallers;
    const QSet<QString> siblings = fixed->allowedSiblings;
    try {
        const SocketServer::StartResult result = m_socket.start(
            [weakState, admission, verifier, callers, siblings](FileHandle handle, std::optional<Platform::PeerCredentials> peer) {
                std::optional<Platform::ExecutableTrust::RunningExecutable> executable;
                if (peer)
                    executable = Platform::ExecutableTrust::inspect(*peer);
                std::optional<LinkCallerRole> role;
                if (verifier.verify(executable, callers))
                    role = LinkCallerRole::lumo;
                else if (verifier.verify(executable, siblings))
                    role = LinkCallerRole::sibling;
                if (!role) {
                    log().error(u"Verbindung abgewiesen: Gegenseite nicht vertraut");
                    return;
                }
                if (!admission->tryAdmit())
                    return;
                auto connection = LinkConnection::create(std::move(handle), *role, rawValue(*role) + u':' + executable->path,
                                                         [admission] { admission->release(); });
                connection->start();
                QMetaObject::invokeMethod(QCoreApplication::instance(), [weakState, connection] { serveRegistered(weakState, connection); },
                                          Qt::QueuedConnection);
            });
        if (result.kind != SocketServer::StartResult::Kind::listening)
            m_state->stopped = true;
        else
            // How the siblings tell that this app runs.
            Platform::SiblingApps::claimRunningName(Platform::BundleInfo::main().bundleIdentifier());
        return result;
    } catch (...) {
        m_state->stopped = true;
        throw;
    }
}

namespace {

QCoro::Task<> serveRegistered(std::weak_ptr<LinkServer::State> weakState, std::shared_ptr<LinkConnection> connection)
{
    std::shared_ptr<LinkServer::State> state = weakState.lock();
    // A connection admitted while the server stopped or went away is closed, never served.
    if (!state || state->stopped) {
        connection->close();
        co_return;
    }
    state->connections[connection.get()] = connection;
    const std::shared_ptr<const LinkDispatcher> dispatcher = state->dispatcher;
    state.reset();
    try {
        co_await dispatcher->serve(connection);
    } catch (...) {
        connection->close();
    }
    if (const auto after = weakState.lock())
        after->connections.erase(connection.get());
}

} // namespace

void LinkServer::stop()
{
    m_socket.stop();
    m_state->stopped = true;
    for (const auto& [key, connection] : std::exchange(m_state->connections, {}))
        connection->close();
}

void LinkServer::broadcast(const QString& event, const JSONValue& data) { m_state->broadcast(event, data); }

int LinkServer::connectionCount() const { return int(m_state->connections.size()); }

} // namespace BramwickLink

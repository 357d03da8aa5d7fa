/*
 * Admits peers to the link and has them served, moving each one across three threads. The I/O
 * thread compares the peer's path and counts it, a pool thread inspects its program, the I/O
 * thread settles its role and starts the connection, and the GUI thread registers and serves it.
 * The shared State belongs to the server; the steps under way hold it weakly, so the server can go
 * while they are still queued. Stopping closes what is registered and leaves a flag that turns
 * away whatever arrives later.
 */
#include "BramwickLink/Server/LinkServer.h"

#include "BramwickLink/Notices/LinkNoticeHub.h"
#include "BramwickLink/Server/LinkAdmission.h"
#include "BramwickLink/Server/LinkIOThread.h"
#include "BramwickLink/Server/LinkLog.h"

#include "Platform/BundleInfo.h"
#include "Platform/SiblingApps.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace BramwickLink {

using namespace BramwickLinkCore;

namespace {

const Platform::Logger& log() { return linkLog(LinkLogCategory::server); }

} // namespace

// The constructor fills the first six members by position, so their order matters there. The
// connections and the stopped flag are used on the GUI thread; the accept path works on copies of
// the other values.
struct LinkServer::State {
    PeerVerifier verifier;
    QSet<QString> allowedCallers;
    QSet<QString> allowedSiblings;
    std::shared_ptr<const LinkDispatcher> dispatcher;
    // What the I/O thread answers itself; it holds nothing that lives on the GUI thread.
    LinkConnection::AnswerHere answerHere;
    std::shared_ptr<LinkAdmission> admission;
    // Owns each connection from the moment serving begins until serving ends or stop() empties the
    // map. Peers still being checked are not in it.
    std::map<LinkConnection*, std::shared_ptr<LinkConnection>> connections;
    // True until start(), so nothing is served before then.
    bool stopped = true;

    // Encodes the event once and queues the same line for each receiver. An event that cannot be
    // encoded or is too long is logged and dropped for everyone.
    void broadcast(const QString& event, const JSONValue& data)
    {
        const std::optional<QByteArray> encoded = RPCMessage::event(event, data).tryEncodeLine();
        if (!encoded) {
            log().error(u"Ereignis %1 nicht kodierbar, nicht gesendet", {Platform::pub(event)});
            return;
        }
        const QByteArray& line = *encoded;
        if (line.size() > LinkConnection::maxAnswerBytes) {
            log().error(u"Ereignis %1 zu gross, nicht gesendet", {Platform::pub(event)});
            return;
        }
        for (const auto& [key, connection] : connections) {
            if (connection->role() == LinkCallerRole::sibling)
                continue;
            // Decided at the moment of sending: a caller that greets later does not get this event
            // afterwards, as nothing is kept for it.
            if (connection->withShared([](const LinkConnection::Shared& s) { return s.helloed && !s.closed; }))
                connection->enqueue(line);
        }
    }
};

namespace {

QCoro::Task<> serveRegistered(std::weak_ptr<LinkServer::State> weakState, std::shared_ptr<LinkConnection> connection);

void refuse() { log().error(u"Verbindung abgewiesen: Gegenseite nicht vertraut"); }

// Hashes one peer's program at a time, away from the I/O thread that every peer waits on; the
// pool, like that thread, lives until the process ends.
QThreadPool& hashing()
{
    static QThreadPool* pool = [] {
        auto* created = new QThreadPool;
        created->setMaxThreadCount(1);
        return created;
    }();
    return *pool;
}

} // namespace

// What the accept path knows: values fixed at start, and the server held weakly.
struct LinkServer::AdmitPeer {
    // Weak, so that a check waiting in the pool does not keep a discarded server's state alive.
    // The admission counter is held strongly instead, because places must still be given back
    // after the server has gone.
    std::weak_ptr<State> state;
    std::shared_ptr<LinkAdmission> admission;
    PeerVerifier verifier;
    QSet<QString> callers;
    QSet<QString> siblings;
    LinkConnection::AnswerHere answerHere;

    // A peer whose program the trust table does not name is refused at once; a named one is
    // counted against the limits and hashed off this thread.
    void accepted(Platform::FileHandle handle, std::optional<Platform::PeerCredentials> peer) const
    {
        const std::optional<QString> path = peer ? Platform::ExecutableTrust::runningPath(*peer) : std::nullopt;
        // Missing credentials or an unreadable path count as no match. Either set is enough here;
        // which role the peer gets is settled in checked(), once its program has been inspected.
        if (!path || (!verifier.mayMatch(*path, callers) && !verifier.mayMatch(*path, siblings))) {
            refuse();
            return;
        }
        // User 1000 running /opt/a/app gives "1000:/opt/a/app", and with the default limits that
        // key may hold 8 places. The same key must later be passed to release().
        const QString key = QString::number(peer->uid()) + u':' + *path;
        // A peer over the limit leaves without a release(), as it took no place. After a true
        // answer the place is given back either by checked() on refusal or by the callback handed
        // to the connection.
        if (!admission->tryAdmit(key))
            return;
        // Shared because the work posted back is a std::function, which has to be copyable, while
        // the handle is moved from step to step.
        auto pending = std::make_shared<std::pair<Platform::FileHandle, Platform::PeerCredentials>>(std::move(handle),
                                                                                                    std::move(*peer));
        // Works on a copy of this object, since the job may run after the socket has dropped its
        // accept handler.
        hashing().start([self = *this, pending, key] {
            auto executable = std::make_shared<std::optional<Platform::ExecutableTrust::RunningExecutable>>(
                Platform::ExecutableTrust::inspect(pending->second));
            LinkIOThread::shared().post(
                [self, pending, key, executable] { self.checked(std::move(pending->first), key, *executable); });
        });
    }

    // Back on the I/O thread with the program's digest.
    void checked(Platform::FileHandle handle, const QString& key,
                 const std::optional<Platform::ExecutableTrust::RunningExecutable>& executable) const
    {
        // Callers are tried first, so a program in both sets gets the caller role. An empty
        // inspection result fails both checks and is refused like a wrong digest.
        std::optional<LinkCallerRole> role;
        if (verifier.verify(executable, callers))
            role = LinkCallerRole::lumo;
        else if (verifier.verify(executable, siblings))
            role = LinkCallerRole::sibling;
        if (!role) {
            refuse();
            admission->release(key);
            return;
        }
        // The executable holds a value here, because verify() answers false for an empty one. The
        // release callback captures the counter and the key rather than this object, which may be
        // gone when the connection ends.
        auto connection = LinkConnection::create(
            std::move(handle), *role, rawValue(*role) + u':' + executable->path,
            [admission = admission, key] { admission->release(key); }, answerHere);
        connection->start();
        // Queued to the GUI thread, where the state is used. The task that is returned can be
        // dropped: a QCoro task starts at once and runs on without its handle.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [weakState = state, connection] { serveRegistered(weakState, connection); },
            Qt::QueuedConnection);
    }
};

LinkServer::LinkServer(QString shortName, TrustPolicy policy, Platform::ExecutableTrust trust,
                       std::shared_ptr<LinkAppHandler> handler, Providers providers, QString home,
                       QString fallbackDirectory, Platform::Clock& clock, Limits limits)
    : m_socket(std::move(shortName), std::move(home), std::move(fallbackDirectory)),
      m_state(std::make_shared<State>(State{PeerVerifier(policy, std::move(trust)),
                                            policy.allowedCallers(),
                                            policy.allowedSiblings(),
                                            {},
                                            {},
                                            std::make_shared<LinkAdmission>(limits.connections, limits.perPeer)}))
{
    // Asked for before the handler is moved into the parts below. Without an immediate answer
    // answerHere stays empty.
    if (LinkAppHandler::ImmediateAnswer immediate = handler->immediateAnswer())
        m_state->answerHere = [immediate = std::move(immediate)](const QByteArray& line,
                                                                 const LinkConnection::LineContext& context) {
            return LinkDispatcher::answerAtOnce(immediate, line, context);
        };
    LinkDispatcher::Parts parts;
    parts.handler = std::move(handler);
    // One cache for all connections, as they share the one dispatcher: 100 request ids, each kept
    // for 600 seconds.
    parts.cache = std::make_shared<RequestIdCache>(requestIdCapacity, requestIdTTL, clock);
    parts.notices = providers.notices;
    // A provider that was not given leaves its runner null in the dispatcher's parts.
    if (providers.search)
        parts.search = std::make_shared<LinkSearchRunner>(providers.search, clock);
    if (providers.family)
        parts.family = std::make_shared<LinkFamilyRunner>(providers.family, providerDeadline, providerCap, clock);
    if (providers.day)
        parts.day = std::make_shared<LinkDayRunner>(providers.day, providerDeadline, providerCap, clock);
    parts.update = providers.update;
    m_state->dispatcher = std::make_shared<const LinkDispatcher>(std::move(parts), clock);
}

// Serving tasks still suspended hold the dispatcher and their connection themselves, and find the
// state gone when they resume.
LinkServer::~LinkServer() { stop(); }

SocketServer::StartResult LinkServer::start()
{
    if (const std::shared_ptr<LinkNoticeHub> hub = m_state->dispatcher->notices()) {
        // Holds the state weakly, because the hub is shared and may outlive this server; a change
        // reported after that is ignored.
        hub->setChangeHandler([weak = std::weak_ptr(m_state)](QStringList ids) {
            if (const auto state = weak.lock()) {
                JSONValue::Array array(ids.begin(), ids.end());
                state->broadcast(QStringLiteral("data.changed"), JSONValue::Object{{QStringLiteral("kind"), "notice"},
                                                                                    {QStringLiteral("ids"), array}});
            }
        });
    }
    // Lifted before the socket listens, so that a peer admitted right away is not turned off by
    // serveRegistered(). A result other than listening and an exception both set it back.
    m_state->stopped = false;
    // The handler runs on the I/O thread: it reads only what never changes after construction.
    auto admit = std::make_shared<const AdmitPeer>(AdmitPeer{m_state, m_state->admission, m_state->verifier,
                                                             m_state->allowedCallers, m_state->allowedSiblings,
                                                             m_state->answerHere});
    try {
        const SocketServer::StartResult result =
            m_socket.start([admit](Platform::FileHandle handle, std::optional<Platform::PeerCredentials> peer) {
                admit->accepted(std::move(handle), std::move(peer));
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

// Takes both arguments by value: the coroutine outlives the call that starts it, and references
// would dangle after the first suspension.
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
    // Let go before the wait below. Otherwise the state would outlive the server for as long as
    // this connection stays open.
    state.reset();
    try {
        co_await dispatcher->serve(connection);
    } catch (...) {
        connection->close();
    }
    // The server may have gone during the wait. If stop() has already emptied the map, the erase
    // finds nothing and does no harm.
    if (const auto after = weakState.lock())
        after->connections.erase(connection.get());
}

} // namespace

// The order matters: first no new peers are accepted, then the flag makes serveRegistered() close
// those already on their way, and last the registered connections are closed.
void LinkServer::stop()
{
    m_socket.stop();
    m_state->stopped = true;
    // The map is emptied before the loop, since closing a connection can let its serving task
    // resume and erase its own entry, which would upset an iteration over the live map. The taken
    // copy keeps the connections alive until the loop ends.
    for (const auto& [key, connection] : std::exchange(m_state->connections, {}))
        connection->close();
}

void LinkServer::broadcast(const QString& event, const JSONValue& data) { m_state->broadcast(event, data); }

// Counts connections being served. Peers still being inspected are missing here although they
// already take up places in the admission limits.
int LinkServer::connectionCount() const { return int(m_state->connections.size()); }

} // namespace BramwickLink

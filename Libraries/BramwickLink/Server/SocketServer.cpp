/*
 * Serves one Unix stream socket and hands its connections to a handler on the link I/O thread.
 * start checks the folder, takes a non-blocking flock and only then replaces the socket file,
 * since the lock is what shows that no living server owns it. What it opened is kept in Running,
 * reached through m_running under the mutex. stop goes backwards: notifier and descriptor on the
 * I/O thread, then the socket file, the lock last. A process that ends without stop loses the
 * flock but leaves the socket file, which the next start removes.
 */
#include "BramwickLink/Server/SocketServer.h"

#include "BramwickLink/Server/LinkIOThread.h"
#include "BramwickLink/Server/LinkLog.h"

#include "BramwickLinkCore/Files/LinkPaths.h"

#include "Platform/FileError.h"

#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace BramwickLink {

namespace {

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// The flock lasts as long as the returned handle's open file and falls away when the process ends;
// the lock file stays on disk. A lock held by someone else is no error: heldElsewhere turns true
// and the handle is empty. O_NOFOLLOW makes a symlink at this path fail, and O_CLOEXEC keeps an
// executed program from carrying the lock on.
Platform::FileHandle takeLock(const QString& lockPath, bool& heldElsewhere)
{
    heldElsewhere = false;
    Platform::FileHandle lock(::open(encoded(lockPath).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!lock)
        throw SocketServerError::system(QStringLiteral("open(lock)"), errno);
    int result;
    do {
        result = ::flock(lock.fd(), LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0)
        return lock;
    const int error = errno;
    if (error == EWOULDBLOCK) {
        heldElsewhere = true;
        return {};
    }
    throw SocketServerError::system(QStringLiteral("flock"), error);
}

// Call only with the lock held: it first unlinks what lies at the path, because bind refuses an
// existing file, even one left by a dead server.
Platform::FileHandle listenOn(const QString& socketPath)
{
    const QByteArray path = encoded(socketPath);
    if (path.size() > SocketServer::maxPathBytes)
        throw SocketServerError::pathTooLong(socketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    // Counts the closing zero byte: with sun_path at offset 2, a 20-byte path gives 23.
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(path.size()) + 1);

    if (::unlink(path.constData()) != 0 && errno != ENOENT)
        throw SocketServerError::system(QStringLiteral("unlink"), errno);
    Platform::FileHandle socket(::socket(AF_UNIX, SOCK_STREAM, 0));
    if (!socket)
        throw SocketServerError::system(QStringLiteral("socket"), errno);
    if (::fcntl(socket.fd(), F_SETFD, FD_CLOEXEC) != 0)
        throw SocketServerError::system(QStringLiteral("fcntl(cloexec)"), errno);
    if (::bind(socket.fd(), reinterpret_cast<const sockaddr*>(&address), length) != 0)
        throw SocketServerError::system(QStringLiteral("bind"), errno);
    // Once bind has made the socket file, a failing step must remove it too. errno is copied first
    // because closing and unlinking may overwrite it.
    const auto failBound = [&](const char* step) {
        const int error = errno;
        socket.reset();
        ::unlink(path.constData());
        return SocketServerError::system(QString::fromLatin1(step), error);
    };
    if (::chmod(path.constData(), 0600) != 0)
        throw failBound("chmod(sock)");
    if (::listen(socket.fd(), SocketServer::backlog) != 0)
        throw failBound("listen");
    // acceptAll relies on this: it accepts until no connection is left, and a blocking descriptor
    // would hold the I/O thread there.
    const int flags = ::fcntl(socket.fd(), F_GETFL);
    if (flags < 0 || ::fcntl(socket.fd(), F_SETFL, flags | O_NONBLOCK) != 0)
        throw failBound("fcntl(nonblock)");
    return socket;
}

void acceptAll(int listening, const SocketServer::AcceptHandler& onAccept)
{
    for (;;) {
        const int fd = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) {
            Platform::FileHandle handle(fd);
            // Read before the handle moves into the handler, which may close the descriptor.
            std::optional<Platform::PeerCredentials> peer = Platform::PeerCredentials::of(fd);
            onAccept(std::move(handle), std::move(peer));
            continue;
        }
        if (errno == EINTR)
            continue;
        // An empty queue or a client that gave up is ordinary and goes unlogged; connections still
        // waiting make the notifier fire again.
        if (errno != EWOULDBLOCK && errno != EAGAIN && errno != ECONNABORTED)
            linkLog(LinkLogCategory::socket).error(u"accept: errno %1", {Platform::pub(errno)});
        return;
    }
}

} // namespace

// what() carries just the kind's name; path, step and errno are reached through the accessors.
SocketServerError::SocketServerError(Kind kind, QString path, QString step, int error)
    : std::runtime_error(kind == Kind::unsafeDirectory ? "unsafeDirectory"
                         : kind == Kind::pathTooLong   ? "pathTooLong"
                                                       : "system"),
      m_kind(kind), m_path(std::move(path)), m_step(std::move(step)), m_errno(error)
{
}

// Members are destroyed in reverse order, so the listening descriptor closes before the lock is
// released.
struct SocketServer::Running {
    QString socketPath;
    Platform::FileHandle lock;
    Platform::FileHandle listening;
    QSocketNotifier* notifier = nullptr; // on the I/O thread
};

SocketServer::SocketServer(QString shortName, QString home, QString fallbackDirectory)
    : m_shortName(std::move(shortName)), m_home(std::move(home)), m_fallbackDirectory(std::move(fallbackDirectory))
{
}

SocketServer::~SocketServer() { stop(); }

// A folder made here is made private; one that was there already is used only when it is private,
// and never changed.
void SocketServer::prepareFolder(const QString& folder)
{
    const QByteArray path = encoded(folder);
    struct stat info {};
    // lstat looks at the name itself, so a symlink counts as present and goes on to the privacy
    // check.
    if (::lstat(path.constData(), &info) != 0) {
        if (errno != ENOENT)
            throw SocketServerError::system(QStringLiteral("lstat"), errno);
        const QString parent = QFileInfo(folder).absolutePath();
        if (!QDir().mkpath(parent))
            throw Platform::FileError(QStringLiteral("Ordner nicht angelegt: ") + parent);
        // EEXIST means the folder appeared after the first lstat; it then has to pass the same
        // check as an old one.
        if (::mkdir(path.constData(), 0700) == 0) {
            if (::chmod(path.constData(), 0700) != 0) // whatever the umask took away
                throw SocketServerError::system(QStringLiteral("chmod(dir)"), errno);
        } else if (errno != EEXIST) {
            throw SocketServerError::system(QStringLiteral("mkdir"), errno);
        }
        if (::lstat(path.constData(), &info) != 0)
            throw SocketServerError::system(QStringLiteral("lstat"), errno);
    }
    if (!BramwickLinkCore::LinkPaths::isPrivateFolder(folder))
        throw SocketServerError::unsafeDirectory(folder);
}

SocketServer::StartResult SocketServer::start(AcceptHandler onAccept)
{
    const std::lock_guard lock(m_mutex);
    // A second start keeps the first handler and drops the new one; alreadyRunning is reserved for
    // a lock held elsewhere.
    if (m_running)
        return {StartResult::Kind::listening, m_running->socketPath};
    const QStringList candidates =
        BramwickLinkCore::LinkPaths::socketCandidates(m_shortName, m_home, m_fallbackDirectory);
    const QString socketPath = candidates.value(0);
    const QString folder = candidates.isEmpty() ? m_fallbackDirectory : QFileInfo(socketPath).path();
    try {
        if (candidates.isEmpty())
            throw SocketServerError::unsafeDirectory(folder);
        prepareFolder(folder);
    } catch (...) {
        linkLog(LinkLogCategory::socket).error(u"Ordner nicht nutzbar: %1", {Platform::pub(folder)});
        throw;
    }
    bool heldElsewhere = false;
    Platform::FileHandle lockFile = takeLock(BramwickLinkCore::LinkPaths::lockURL(socketPath), heldElsewhere);
    if (heldElsewhere)
        return {StartResult::Kind::alreadyRunning, {}};
    auto running = std::make_unique<Running>();
    running->socketPath = socketPath;
    running->listening = listenOn(socketPath); // a throw releases the lock with lockFile
    running->lock = std::move(lockFile);
    Running* state = running.get();
    LinkIOThread::shared().run([state, handler = std::move(onAccept)] {
        // A notifier belongs to the thread that creates it, so it is made here and deleted by stop
        // on this same thread.
        state->notifier = new QSocketNotifier(state->listening.fd(), QSocketNotifier::Read);
        const int fd = state->listening.fd();
        QObject::connect(state->notifier, &QSocketNotifier::activated, state->notifier,
                         [fd, handler] { acceptAll(fd, handler); });
    });
    m_running = std::move(running);
    return {StartResult::Kind::listening, socketPath};
}

void SocketServer::stop()
{
    std::unique_ptr<Running> running;
    {
        const std::lock_guard lock(m_mutex);
        // Of two concurrent stops one gets the state; the other finds nothing and returns, perhaps
        // before the socket is closed.
        running = std::move(m_running);
    }
    if (!running)
        return;
    Running* state = running.get();
    LinkIOThread::shared().run([state] {
        // The notifier goes before its descriptor closes, or it would watch a number the kernel
        // may hand out again.
        delete state->notifier;
        state->notifier = nullptr;
        state->listening.reset();
    });
    ::unlink(encoded(running->socketPath).constData());
    // Released last: until then no new server gets past takeLock, so the unlink above cannot hit a
    // successor's socket.
    running->lock.reset();
}

} // namespace BramwickLink

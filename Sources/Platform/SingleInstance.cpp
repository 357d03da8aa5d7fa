/*
 * Lets one process per bundle id and folder hold a file lock and a listening unix socket, to which
 * later processes send their arguments. claim() takes the lock through takeClaim() and gives the
 * listener to the local server; a process whose claim fails can call handOver() instead. One
 * exchange is a single JSON line to the holder and a fixed receipt back, and both sides check the
 * other's uid before any of it is sent or read.
 */
#include "Platform/SingleInstance.h"

#include "Platform/AppPaths.h"
#include "Platform/BundleInfo.h"
#include "Platform/FileError.h"
#include "Platform/PrivateFolder.h"
#include "Platform/SystemLog.h"

#include <QCoro/QCoroLocalSocket>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace Platform {

namespace {

// 1048576 bytes; a sender that goes past this without ending its line is cut off.
constexpr qint64 maxHandOverBytes = 1 << 20;
constexpr auto connectionLimit = std::chrono::seconds(5);
const QByteArray receipt = QByteArrayLiteral("ok\n");

QString instancePath(const QString& folder, const QString& bundleId, QStringView suffix)
{
    return folder + u'/' + bundleId + suffix;
}

Logger logger() { return Logger(BundleInfo::main().bundleIdentifier(), QStringLiteral("app")); }

QJsonArray toJson(const QStringList& list) { return QJsonArray::fromStringList(list); }

// All or nothing: a single element that is not a string, as in ["a", 1], rejects the list.
std::optional<QStringList> stringList(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue item : value.toArray()) {
        if (!item.isString())
            return std::nullopt;
        list.append(item.toString());
    }
    return list;
}

} // namespace

// Sorts each word by the first rule that fits: a leading dash, then a URL, then a path. In the
// working directory /w, -x stays an argument, foo:bar is a URL and sub/../c.txt becomes the file
// /w/c.txt.
SingleInstance::HandOver SingleInstance::HandOver::fromArguments(const QStringList& arguments,
                                                                 const QString& workingDirectory)
{
    HandOver result;
    for (const QString& argument : arguments) {
        if (argument.startsWith(u'-')) {
            result.arguments.append(argument);
            continue;
        }
        const QUrl url(argument, QUrl::StrictMode);
        // A scheme of one letter does not count, so c:x is taken as a file name.
        if (url.isValid() && url.scheme().size() > 1) {
            if (url.isLocalFile())
                result.files.append(QDir::cleanPath(url.toLocalFile()));
            else
                result.urls.append(argument);
            continue;
        }
        // Made absolute on the sending side, because the receiver may run in another working
        // directory.
        result.files.append(QDir::cleanPath(QDir(workingDirectory).absoluteFilePath(argument)));
    }
    return result;
}

QString SingleInstance::HandOver::activationTokenFromEnvironment()
{
    const QString wayland = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    return wayland.isEmpty() ? qEnvironmentVariable("DESKTOP_STARTUP_ID") : wayland;
}

QByteArray SingleInstance::HandOver::encode() const
{
    QJsonObject object{{QStringLiteral("arguments"), toJson(arguments)}, {QStringLiteral("files"), toJson(files)},
                                                                          {QStringLiteral("urls"), toJson(urls)}};
    if (!activationToken.isEmpty())
        object.insert(QStringLiteral("token"), activationToken);
    // JSON escapes line breaks inside strings, so the newline added here is the only one and marks
    // the end of the message.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<SingleInstance::HandOver> SingleInstance::HandOver::decode(const QByteArray& line)
{
    // Anything that is not a JSON object becomes an empty one here, and its absent lists then fail
    // the check below.
    const QJsonObject object = QJsonDocument::fromJson(line).object();
    const auto arguments = stringList(object.value(u"arguments"));
    const auto files = stringList(object.value(u"files"));
    const auto urls = stringList(object.value(u"urls"));
    const QJsonValue token = object.value(u"token");
    if (!arguments || !files || !urls || !(token.isUndefined() || token.isString()))
        return std::nullopt;
    return HandOver{*arguments, *files, *urls, token.toString()};
}

SingleInstance::SingleInstance(const QString& bundleId, QString folder, QObject* parent)
    : QObject(parent), m_bundleId(bundleId), m_folder(std::move(folder))
{
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
}

SingleInstance::~SingleInstance()
{
    if (m_server.isListening())
        m_server.close();
}

QString SingleInstance::defaultFolder()
{
    const QString runtime = AppPaths::runtimeFolder();
    return runtime.isEmpty() ? AppPaths::applicationSupport() + QStringLiteral("/bramwick-run") : runtime;
}

QString SingleInstance::socketPath() const { return instancePath(m_folder, m_bundleId, u".instance"); }

bool SingleInstance::claim()
{
    // A repeated claim must stop here: opening the lock file again gives a separate open file
    // description, and flock() on it would conflict with the lock this process already holds.
    if (m_lock)
        return true;
    std::optional<Claim> taken = takeClaim(m_bundleId, m_folder);
    return taken && claim(std::move(*taken));
}

std::optional<SingleInstance::Claim> SingleInstance::takeClaim(const QString& bundleId, const QString& folder)
{
    try {
        PrivateFolder::ensure(folder);
    } catch (const FileError& error) {
        logger().error(u"Ordner für die Einzelinstanz unbrauchbar: %1", {pub(QString::fromUtf8(error.what()))});
        return std::nullopt;
    }
    const QByteArray lockPath = QFile::encodeName(instancePath(folder, bundleId, u".lock"));
    // O_CLOEXEC matters for the lock too, since a child that inherited the descriptor would keep
    // it held after this process ends.
    Claim taken{FileHandle(::open(lockPath.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600)), {}};
    // The kernel drops the lock when its holder ends, also after a crash.
    if (!taken.lock || ::flock(taken.lock.fd(), LOCK_EX | LOCK_NB) != 0)
        return std::nullopt;
    // Holding the lock, any socket left in place belongs to an instance that is gone.
    const QByteArray path = QFile::encodeName(instancePath(folder, bundleId, u".instance"));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // On Linux sun_path has 108 bytes, so 107 is the longest path that leaves room for the
    // terminating zero, which the zeroed address supplies.
    if (size_t(path.size()) >= sizeof address.sun_path) {
        logger().error(u"Einzelinstanz hört nicht zu: %1", {pub(QStringLiteral("Pfad zu lang"))});
        // The claim stands without a listener: the lock alone decides who is the instance, and
        // only the hand-overs are lost.
        return taken;
    }
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ::unlink(path.constData());
    FileHandle listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // The mode is set before listen(), so nobody can connect while the permissions given by bind()
    // still apply.
    if (!listener || ::bind(listener.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.constData(), 0600) != 0 || ::listen(listener.fd(), SOMAXCONN) != 0) {
        logger().error(u"Einzelinstanz hört nicht zu: %1", {pub(QString::fromLocal8Bit(std::strerror(errno)))});
        return taken;
    }
    taken.listener = std::move(listener);
    return taken;
}

// Takes over a claim made earlier by the static takeClaim(), which needs no SingleInstance object.
bool SingleInstance::claim(Claim taken)
{
    if (m_lock)
        return true;
    if (!taken.lock)
        return false;
    m_lock = std::move(taken.lock);
    // A failure here is only logged; the lock is kept and the claim succeeds.
    if (taken.listener && !m_server.listen(qintptr(taken.listener.release())))
        logger().error(u"Einzelinstanz hört nicht zu: %1", {pub(m_server.errorString())});
    return true;
}

// A uid that could not be read is refused like a foreign one.
bool SingleInstance::acceptsPeer(std::optional<uid_t> peerUid, uid_t ownUid) { return peerUid && *peerUid == ownUid; }

std::optional<uid_t> SingleInstance::peerUid(qintptr socketDescriptor)
{
    // The kernel fills this in, not the peer. On the connecting side it describes the process that
    // called listen().
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    if (socketDescriptor < 0 ||
        ::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

void SingleInstance::acceptConnections()
{
    // One signal can stand for several waiting connections, so the queue is emptied each time.
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!acceptsPeer(peerUid(socket->socketDescriptor()), ::getuid())) {
            logger().error(u"Fremder Prozess an der Einzelinstanz abgewiesen");
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // The limit covers the connection as a whole, so a peer that sends nothing is dropped too.
        // With the socket as context, the timer does not fire once the socket is deleted.
        QTimer::singleShot(connectionLimit, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // The line may arrive in pieces; an incomplete one stays buffered until the next
            // readyRead.
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > maxHandOverBytes)
                    socket->abort();
                return;
            }
            // A line longer than the limit comes back cut and then fails to decode.
            const auto handOver = HandOver::decode(socket->readLine(maxHandOverBytes));
            if (!handOver) {
                socket->abort();
                return;
            }
            // The receipt confirms that the line was decoded, not that the receivers of the signal
            // have acted on it.
            socket->write(receipt);
            // Unlike abort(), this lets the written receipt go out before the connection closes.
            socket->disconnectFromServer();
            Q_EMIT handedOver(*handOver);
        });
    }
}

// The timeout applies to the connect and to each wait separately, so with 2 s the call can last 4
// s or more.
QCoro::Task<bool> SingleInstance::handOver(HandOver handOver, std::chrono::milliseconds timeout)
{
    QLocalSocket socket;
    if (!co_await qCoro(socket).connectToServer(socketPath(), QIODevice::ReadWrite, timeout))
        co_return false;
    // The listener must be ours too: a socket of another user is never told our files.
    if (!acceptsPeer(peerUid(socket.socketDescriptor()), ::getuid()))
        co_return false;
    socket.write(handOver.encode());
    QByteArray answer;
    // The three bytes may come in pieces, such as "o" and then "k\n". The loop ends at a newline,
    // at three bytes or when a wait brings nothing.
    while (!answer.endsWith('\n') && answer.size() < receipt.size()) {
        if (socket.bytesAvailable() == 0 && !co_await qCoro(socket).waitForReadyRead(timeout))
            break;
        answer += socket.readAll();
    }
    // A holder that rejects the line closes without a receipt, which gives false here.
    co_return answer == receipt;
}

} // namespace Platform

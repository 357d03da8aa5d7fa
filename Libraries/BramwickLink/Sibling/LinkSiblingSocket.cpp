/*
 * Gives non-blocking Unix sockets the feel of blocking calls with a time limit. Lines::call sends
 * one request line and reads lines until one answers its id; when the kernel would block, the work
 * goes to wait, which polls for the time left. Lines keeps the framer and the queue of finished
 * lines between calls, so bytes that arrive early serve the next call. It does not close its
 * descriptor.
 */
#include "BramwickLink/Sibling/LinkSiblingSocket.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

namespace BramwickLink {

using BramwickLinkCore::RPCMessage;

// Counts from boot, so a deadline can be compared only with values from here, not with wall-clock
// time.
LinkSiblingSocket::Deadline LinkSiblingSocket::now()
{
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

bool LinkSiblingSocket::wait(int fd, short events, Deadline deadline)
{
    for (;;) {
        // Worked out anew each round, so a signal that interrupts poll does not extend the wait.
        const auto left = deadline - now();
        if (left <= Deadline::zero())
            return false;
        // The cast rounds down, so 0.4 ms would become 0 and poll would not wait; adding 1 makes
        // it 1. The upper bound keeps the value within int, as a negative timeout would wait
        // forever.
        const qint64 ms =
            std::min<qint64>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count() + 1, 2147483647);
        pollfd descriptor{fd, events, 0};
        const int ready = ::poll(&descriptor, 1, int(ms));
        // A hang-up or error counts as ready, so that the caller's next read or send finds out
        // what happened.
        if (ready > 0)
            return (descriptor.revents & (events | POLLHUP | POLLERR)) != 0;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

int LinkSiblingSocket::connect(const QString& path, Deadline deadline)
{
    const QByteArray bytes = QFile::encodeName(path);
    // Checked before the copy below, which has no bound of its own.
    if (bytes.size() > 103)
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(bytes.size()) + 1);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0)
        return fd;
    if (errno == EINPROGRESS || errno == EINTR || errno == EAGAIN) {
        int error = 0;
        socklen_t size = sizeof(error);
        if (wait(fd, POLLOUT, deadline) && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0)
            return fd;
    }
    ::close(fd);
    return -1;
}

bool LinkSiblingSocket::Lines::sendAll(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // send may take only part: if 60 of 100 bytes go out, the next round starts at 60 with 40
        // left. MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE.
        const ssize_t count = ::send(m_fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (count > 0) {
            done += count;
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!wait(m_fd, POLLOUT, m_deadline))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

std::optional<QByteArray> LinkSiblingSocket::Lines::readLine()
{
    // One read may finish several lines or none, so lines already queued are served first and
    // reading goes on until at least one is complete.
    while (m_pending.empty()) {
        QByteArray buffer(16384, Qt::Uninitialized);
        const ssize_t count = ::read(m_fd, buffer.data(), size_t(buffer.size()));
        if (count == 0)
            return std::nullopt;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            if ((errno == EAGAIN || errno == EWOULDBLOCK) && wait(m_fd, POLLIN, m_deadline))
                continue;
            return std::nullopt;
        }
        try {
            for (QByteArray& line : m_framer.append(QByteArrayView(buffer.constData(), count)))
                m_pending.push_back(std::move(line));
        } catch (const BramwickLinkCore::LineFramerError&) {
            return std::nullopt;
        }
    }
    QByteArray line = std::move(m_pending.front());
    m_pending.pop_front();
    return line;
}

std::optional<RPCMessage> LinkSiblingSocket::Lines::call(qint64 id, const QString& method,
                                                         const BramwickLinkCore::JSONValue& params)
{
    const QByteArray request = RPCMessage::request(id, method, params).encodeLine();
    if (request.isEmpty() || !sendAll(request))
        return std::nullopt;
    const BramwickLinkCore::RPCId wanted = id;
    while (const std::optional<QByteArray> line = readLine()) {
        try {
            const RPCMessage message = RPCMessage::decode(*line);
            // Undecodable lines and answers to other ids are passed over. A matching error is
            // returned like a result, so the caller has to tell them apart.
            if (const auto* result = message.as<BramwickLinkCore::RPCResult>(); result && result->id == wanted)
                return message;
            if (const auto* error = message.as<BramwickLinkCore::RPCErrorMessage>(); error && error->id == wanted)
                return message;
        } catch (const BramwickLinkCore::RPCDecodeError&) {
        }
    }
    return std::nullopt;
}

} // namespace BramwickLink

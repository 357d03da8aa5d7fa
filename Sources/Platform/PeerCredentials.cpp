/*
 * Reads the pid, uid and gid of a connected unix socket's peer and pairs them with a pidfd in a
 * move-only object that closes the descriptor. A caller gets the object from of(), reads what it
 * needs by pid, and then asks isAlive() whether those reads concerned the pinned process.
 */
#include "Platform/PeerCredentials.h"

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

#ifndef SO_PEERPIDFD
#define SO_PEERPIDFD 77
#endif

namespace Platform {

namespace {

int pidfdOpen(pid_t pid) { return int(::syscall(SYS_pidfd_open, pid, 0)); }

int pidfdOfSocket(int socketFD, pid_t pid)
{
    int pidfd = -1;
    socklen_t length = sizeof(pidfd);
    // A kernel without the option fails the call; the length check refuses anything but one whole
    // int.
    if (::getsockopt(socketFD, SOL_SOCKET, SO_PEERPIDFD, &pidfd, &length) == 0 && length == sizeof(pidfd) && pidfd >= 0)
        return pidfd;
    // Older kernels: pin the process now; isAlive() after reading /proc proves it was this one.
    return pidfdOpen(pid);
}

} // namespace

PeerCredentials::PeerCredentials(pid_t pid, uid_t uid, gid_t gid, int pidfd)
    : m_pid(pid), m_uid(uid), m_gid(gid), m_pidfd(pidfd)
{
}

PeerCredentials::~PeerCredentials()
{
    if (m_pidfd >= 0)
        ::close(m_pidfd);
}

// The source is left with -1, so exactly one object closes the descriptor.
PeerCredentials::PeerCredentials(PeerCredentials&& other) noexcept
    : m_pid(other.m_pid), m_uid(other.m_uid), m_gid(other.m_gid), m_pidfd(std::exchange(other.m_pidfd, -1))
{
}

PeerCredentials& PeerCredentials::operator=(PeerCredentials&& other) noexcept
{
    if (this != &other) {
        if (m_pidfd >= 0)
            ::close(m_pidfd);
        m_pid = other.m_pid;
        m_uid = other.m_uid;
        m_gid = other.m_gid;
        m_pidfd = std::exchange(other.m_pidfd, -1);
    }
    return *this;
}

std::optional<PeerCredentials> PeerCredentials::of(int socketFD)
{
    ucred credentials{};
    socklen_t length = sizeof(credentials);
    // The kernel reports pid 0 for a peer that this pid namespace cannot see; there is nothing to
    // pin then.
    if (::getsockopt(socketFD, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof(credentials) ||
        credentials.pid <= 0)
        return std::nullopt;
    const int pidfd = pidfdOfSocket(socketFD, credentials.pid);
    if (pidfd < 0)
        return std::nullopt;
    return PeerCredentials(credentials.pid, credentials.uid, credentials.gid, pidfd);
}

bool PeerCredentials::isAlive() const
{
    // Signal 0 delivers nothing and only tests whether the process exists and may be signalled, so
    // a lack of permission also reads as false.
    return m_pidfd >= 0 && ::syscall(SYS_pidfd_send_signal, m_pidfd, 0, nullptr, 0) == 0;
}

} // namespace Platform

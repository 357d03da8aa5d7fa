#pragma once

#include <QString>

#include <optional>
#include <sys/types.h>

namespace Platform {

// Who is at the other end of a connected unix socket, as the kernel saw it at connect time. The
// process is pinned by a pidfd, so a recycled process id can never pass for the peer.
class PeerCredentials {
public:
    PeerCredentials(pid_t pid, uid_t uid, gid_t gid, int pidfd);
    ~PeerCredentials();
    PeerCredentials(PeerCredentials&& other) noexcept;
    PeerCredentials& operator=(PeerCredentials&& other) noexcept;
    PeerCredentials(const PeerCredentials&) = delete;
    PeerCredentials& operator=(const PeerCredentials&) = delete;

    // SO_PEERCRED, and the pidfd from SO_PEERPIDFD where the kernel has it, else pidfd_open. Nothing
    // when the credentials cannot be read or the process is already gone.
    static std::optional<PeerCredentials> of(int socketFD);

    pid_t pid() const { return m_pid; }
    uid_t uid() const { return m_uid; }
    gid_t gid() const { return m_gid; }
    int pidfd() const { return m_pidfd; }

    // Whether the pinned process still runs; checked after reading anything under /proc/<pid>.
    bool isAlive() const;

private:
    pid_t m_pid;
    uid_t m_uid;
    gid_t m_gid;
    int m_pidfd;
};

} // namespace Platform

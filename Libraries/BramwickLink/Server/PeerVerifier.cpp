#include "BramwickLink/Server/PeerVerifier.h"

#include <QList>

#include <algorithm>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BramwickLink {

PeerVerifier::PeerVerifier(BramwickLinkCore::TrustPolicy policy, Platform::ExecutableTrust trust)
    : m_policy(std::move(policy))
    , m_trust(std::move(trust))
{
}

bool PeerVerifier::verify(const Platform::PeerCredentials& peer, const QSet<QString>& allowed) const
{
    if (allowed.isEmpty())
        return false;
    return verify(Platform::ExecutableTrust::inspect(peer), allowed);
}

bool PeerVerifier::verify(pid_t pid, const QSet<QString>& allowed) const
{
    if (allowed.isEmpty() || pid < 2)
        return false;
    const int pidfd = int(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0)
        return false;
    struct stat info {};
    const QByteArray proc = "/proc/" + QByteArray::number(pid);
    if (::stat(proc.constData(), &info) != 0) {
        ::close(pidfd);
        return false;
    }
    return verify(Platform::PeerCredentials(pid, info.st_uid, info.st_gid, pidfd), allowed);
}

bool PeerVerifier::verify(const std::optional<Platform::ExecutableTrust::RunningExecutable>& executable,
                          const QSet<QString>& allowed) const
{
    if (!executable)
        return false;
    QList<QString> sorted(allowed.begin(), allowed.end());
    std::sort(sorted.begin(), sorted.end());
    for (const QString& identifier : sorted) {
        if (m_policy.requirement(identifier) == u"never")
            continue;
        if (m_trust.satisfies(*executable, identifier))
            return true;
    }
    return false;
}

} // namespace BramwickLink

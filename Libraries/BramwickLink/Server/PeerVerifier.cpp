/*
 * Decides whether a running process is one of a given set of programs. The process's path is
 * compared with the trust entries first, and its file is inspected only if one of them names it.
 * Every check goes through the same filtered list of identifiers, so an empty set, or one the
 * policy rules out entirely, matches nothing.
 */
#include "BramwickLink/Server/PeerVerifier.h"

#include <algorithm>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace BramwickLink {

PeerVerifier::PeerVerifier(BramwickLinkCore::TrustPolicy policy, Platform::ExecutableTrust trust)
    : m_policy(std::move(policy)), m_trust(std::move(trust))
{
}

bool PeerVerifier::verify(const Platform::PeerCredentials& peer, const QSet<QString>& allowed) const
{
    const std::optional<QString> path = Platform::ExecutableTrust::runningPath(peer);
    if (!path || !mayMatch(*path, allowed))
        return false;
    return verify(Platform::ExecutableTrust::inspect(peer), allowed);
}

bool PeerVerifier::verify(pid_t pid, const QSet<QString>& allowed) const
{
    // Leaves out zero and negative numbers, which name no single process, and process 1.
    if (allowed.isEmpty() || pid < 2)
        return false;
    // Opened before /proc is read: the descriptor goes on meaning this process even if it ends and
    // its number is given to another.
    const int pidfd = int(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0)
        return false;
    struct stat info {};
    const QByteArray proc = "/proc/" + QByteArray::number(pid);
    // The descriptor has not been handed on yet at this point, so a failure has to close it here.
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
    const QList<QString> identifiers = usable(allowed);
    return std::any_of(identifiers.begin(), identifiers.end(),
                       [&](const QString& identifier) { return m_trust.satisfies(*executable, identifier); });
}

// True is not yet an acceptance: only the path has been compared, not the file's content.
bool PeerVerifier::mayMatch(const QString& path, const QSet<QString>& allowed) const
{
    const QList<QString> identifiers = usable(allowed);
    return std::any_of(identifiers.begin(), identifiers.end(),
                       [&](const QString& identifier) { return m_trust.names(path, identifier); });
}

QList<QString> PeerVerifier::usable(const QSet<QString>& allowed) const
{
    // A QSet has no fixed order; sorting makes the checks run in the same order each time. From c,
    // a and b, with b answered "never", the result is a, c.
    QList<QString> sorted(allowed.begin(), allowed.end());
    std::sort(sorted.begin(), sorted.end());
    sorted.removeIf([this](const QString& identifier) { return m_policy.requirement(identifier) == u"never"; });
    return sorted;
}

} // namespace BramwickLink

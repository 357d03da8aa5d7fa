/*
 * Keeps the total and the per-peer counts in step under one mutex. Each tryAdmit() that returned
 * true needs exactly one release() with the same peer string, because release() lowers the total
 * unconditionally.
 */
#include "BramwickLink/Server/LinkAdmission.h"

#include "BramwickLink/Server/LinkLog.h"

namespace BramwickLink {

LinkAdmission::LinkAdmission(int maxConnections, int maxPerPeer)
    : m_maxConnections(maxConnections), m_maxPerPeer(maxPerPeer)
{
}

bool LinkAdmission::tryAdmit(const QString& peer)
{
    const std::lock_guard lock(m_mutex);
    const auto it = m_perPeer.find(peer);
    if (m_live >= m_maxConnections || (it != m_perPeer.end() && it->second >= m_maxPerPeer)) {
        if (!std::exchange(m_warned, true))
            linkLog(LinkLogCategory::server).error(u"Zu viele Verbindungen, weitere werden geschlossen");
        return false;
    }
    ++m_live;
    ++m_perPeer[peer];
    return true;
}

void LinkAdmission::release(const QString& peer)
{
    const std::lock_guard lock(m_mutex);
    --m_live;
    // A count going from 1 to 0 removes its entry, so the map holds only peers with connections.
    if (const auto it = m_perPeer.find(peer); it != m_perPeer.end() && --it->second <= 0)
        m_perPeer.erase(it);
    m_warned = false;
}

} // namespace BramwickLink

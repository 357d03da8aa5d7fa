#pragma once

#include <QString>

#include <map>
#include <mutex>

namespace BramwickLink {

// How many connections are live or being checked, in all and per peer program, so that one peer's
// idle sockets can never lock the other family apps out. Shared by the I/O thread and every
// connection's close.
class LinkAdmission {
public:
    LinkAdmission(int maxConnections, int maxPerPeer);

    // Counts one more connection of `peer` (its user and program); false, and logged once until a
    // connection ends, when either limit is reached.
    bool tryAdmit(const QString& peer);
    void release(const QString& peer);

private:
    const int m_maxConnections;
    const int m_maxPerPeer;
    std::mutex m_mutex;
    int m_live = 0;
    std::map<QString, int> m_perPeer;
    bool m_warned = false;
};

} // namespace BramwickLink

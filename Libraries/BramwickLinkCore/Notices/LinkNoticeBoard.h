#pragma once

#include "BramwickLinkCore/Notices/LinkNotice.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace BramwickLinkCore {

// The notices one posting app has handed to the link and where each stands. No clock of its own:
// every operation is given uptime milliseconds (leases, offer windows) or wall-clock milliseconds
// (expiry, closing); operations that only find candidates leave acting on them to the owner.
class LinkNoticeBoard {
public:
    static constexpr qint64 leaseMs = 60'000;
    static constexpr qint64 offerMs = 15'000;
    static constexpr qint64 keepClosedMs = 604'800'000;

    LinkNoticeBoard(QList<LinkNoticeEntry> entries, qint64 loadedAtUptimeMs);

    const QList<LinkNoticeEntry>& entries() const { return m_entries; }
    std::optional<LinkNoticeEntry> entry(const QString& id) const;
    bool isIdle() const;
    bool hasOffered() const;
    bool isOpen(const QString& id) const;
    QList<LinkNoticeEntry> waiting(const std::function<bool(const LinkNoticeEntry&)>& predicate) const;

    QList<LinkNoticeEntry> heartbeat(const QString& session, qint64 uptimeMs);
    bool lumoAlive(qint64 uptimeMs) const;
    bool offer(const LinkNoticeEntry& entry, qint64 uptimeMs);
    LinkNoticeClaim claim(const QString& id, const QString& session, qint64 uptimeMs);
    // Nothing for an absent or closed notice, else whether this is its first showing.
    std::optional<bool> shownAsSystem(const QString& id);
    void close(const QString& id, qint64 nowMs);
    QList<LinkNoticeEntry> release(const QString& session);
    QList<LinkNoticeEntry> expire(qint64 uptimeMs) const;
    QList<QString> sweep(qint64 nowMs);

    bool operator==(const LinkNoticeBoard&) const = default;

private:
    LinkNoticeEntry* find(const QString& id);
    bool isAlive(const QString& session, qint64 uptimeMs) const;

    QList<LinkNoticeEntry> m_entries;
    QHash<QString, qint64> m_heartbeats;
    QHash<QString, qint64> m_deadlines;
    QSet<QString> m_shown;
};

} // namespace BramwickLinkCore

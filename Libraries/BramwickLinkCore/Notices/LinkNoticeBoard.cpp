/*
 * Moves notices through their phases and works out which of them have lost their taker. An offer
 * opens a short window; a claim ends it and ties the notice to a session, which then has to keep
 * sending heartbeats. release and expire return the notices whose session or window is gone but
 * leave their phase alone, so the caller has to follow up with shownAsSystem, close or a new
 * claim. Deadlines exist for offered notices alone, heartbeats are kept per session, and m_shown
 * remembers ids across phases so that a first showing is reported once.
 */
#include "BramwickLinkCore/Notices/LinkNoticeBoard.h"

#include <limits>

namespace BramwickLinkCore {

namespace {

using PhaseKind = LinkNoticePhase::Kind;

// Real clocks never come near the top of the range; saturate rather than overflow there.
qint64 later(qint64 time, qint64 by)
{
    // Subtracting from the maximum keeps the test itself from overflowing, which holds as long as
    // `by` is not negative; the constants passed here are all positive.
    return time > std::numeric_limits<qint64>::max() - by ? std::numeric_limits<qint64>::max() : time + by;
}

bool isWaiting(const LinkNoticeEntry& e)
{
    return e.phase.kind == PhaseKind::offered || e.phase.kind == PhaseKind::atLumo;
}

} // namespace

// Rebuilds the state that entries do not carry. Uptime readings of an earlier run mean nothing
// now, so offered notices get a full lease instead of the shorter offer window, and a session
// named by an atLumo entry counts as just heard from. Loaded at 5,000, an unclaimed offer has its
// deadline at 65,000 and is returned by expire from 65,001 on.
LinkNoticeBoard::LinkNoticeBoard(QList<LinkNoticeEntry> entries, qint64 loadedAtUptimeMs)
    : m_entries(std::move(entries))
{
    for (const LinkNoticeEntry& e : m_entries) {
        switch (e.phase.kind) {
        case PhaseKind::offered:
            m_deadlines.insert(e.id(), later(loadedAtUptimeMs, leaseMs));
            break;
        case PhaseKind::atLumo:
            m_heartbeats.insert(e.phase.session, loadedAtUptimeMs);
            m_shown.insert(e.id());
            break;
        case PhaseKind::system:
            m_shown.insert(e.id());
            break;
        case PhaseKind::closed:
            break;
        }
    }
}

// The pointer leads into m_entries and must not be kept across an append or a removal.
LinkNoticeEntry* LinkNoticeBoard::find(const QString& id)
{
    for (LinkNoticeEntry& e : m_entries)
        if (e.id() == id)
            return &e;
    return nullptr;
}

std::optional<LinkNoticeEntry> LinkNoticeBoard::entry(const QString& id) const
{
    for (const LinkNoticeEntry& e : m_entries)
        if (e.id() == id)
            return e;
    return std::nullopt;
}

// Notices shown by the system do not count as waiting, so a board can be idle with open notices on
// it; an empty board is idle too.
bool LinkNoticeBoard::isIdle() const
{
    return std::all_of(m_entries.begin(), m_entries.end(), [](const LinkNoticeEntry& e) { return !isWaiting(e); });
}

bool LinkNoticeBoard::hasOffered() const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [](const LinkNoticeEntry& e) { return e.phase.kind == PhaseKind::offered; });
}

bool LinkNoticeBoard::isOpen(const QString& id) const
{
    const auto e = entry(id);
    return e && e->phase.kind != PhaseKind::closed;
}

// Returns copies in board order. The predicate is asked about offered and atLumo entries alone and
// must be callable, since an empty std::function throws.
QList<LinkNoticeEntry> LinkNoticeBoard::waiting(const std::function<bool(const LinkNoticeEntry&)>& predicate) const
{
    QList<LinkNoticeEntry> found;
    for (const LinkNoticeEntry& e : m_entries)
        if (isWaiting(e) && predicate(e))
            found.append(e);
    return found;
}

// Also registers a session not seen before. The result covers every waiting notice, including
// those held by other sessions.
QList<LinkNoticeEntry> LinkNoticeBoard::heartbeat(const QString& session, qint64 uptimeMs)
{
    m_heartbeats.insert(session, uptimeMs);
    return waiting([](const LinkNoticeEntry&) { return true; });
}

bool LinkNoticeBoard::isAlive(const QString& session, qint64 uptimeMs) const
{
    const auto it = m_heartbeats.constFind(session);
    // The lease includes its last millisecond: a heartbeat at 1,000 keeps the session alive at
    // 61,000 but not at 61,001.
    return it != m_heartbeats.constEnd() && later(*it, leaseMs) >= uptimeMs;
}

// Heartbeats that ran out stay in the hash until release removes them, so each one has to be
// checked against the lease; a non-empty hash proves nothing.
bool LinkNoticeBoard::lumoAlive(qint64 uptimeMs) const
{
    for (auto it = m_heartbeats.constBegin(); it != m_heartbeats.constEnd(); ++it)
        if (later(it.value(), leaseMs) >= uptimeMs)
            return true;
    return false;
}

// An id that is still open is refused, and its entry and deadline stay as they were. A closed one
// is replaced in place, which keeps ids unique. Offered at 1,000, a notice can wait until 16,000
// before expire returns it.
bool LinkNoticeBoard::offer(const LinkNoticeEntry& entry, qint64 uptimeMs)
{
    LinkNoticeEntry offered = entry;
    offered.phase = LinkNoticePhase::offered();
    offered.closedAt.reset();
    if (LinkNoticeEntry* existing = find(entry.id())) {
        if (existing->phase.kind != PhaseKind::closed)
            return false;
        *existing = std::move(offered);
    } else {
        m_entries.append(std::move(offered));
    }
    m_deadlines.insert(entry.id(), later(uptimeMs, offerMs));
    return true;
}

// A notice already at a session can be claimed again, also by another session, which then takes it
// over. A refused claim changes nothing and does not count as a heartbeat.
LinkNoticeClaim LinkNoticeBoard::claim(const QString& id, const QString& session, qint64 uptimeMs)
{
    LinkNoticeEntry* e = find(id);
    if (!e || !isWaiting(*e))
        return {false, false};
    m_heartbeats.insert(session, uptimeMs);
    e->phase = LinkNoticePhase::atLumo(session);
    // From here the session's heartbeat decides about expiry, no longer the offer window.
    m_deadlines.remove(id);
    const bool firstShown = !m_shown.contains(id);
    m_shown.insert(id);
    return {true, firstShown};
}

// Takes the notice from a session as well if one holds it. Afterwards it no longer waits, so
// claims are refused; calling this again is harmless and returns false.
std::optional<bool> LinkNoticeBoard::shownAsSystem(const QString& id)
{
    LinkNoticeEntry* e = find(id);
    if (!e || e->phase.kind == PhaseKind::closed)
        return std::nullopt;
    e->phase = LinkNoticePhase::system();
    m_deadlines.remove(id);
    const bool firstShown = !m_shown.contains(id);
    m_shown.insert(id);
    return firstShown;
}

void LinkNoticeBoard::close(const QString& id, qint64 nowMs)
{
    LinkNoticeEntry* e = find(id);
    // Closing twice keeps the first time, so a repeated call does not prolong how long the entry
    // is kept.
    if (!e || e->phase.kind == PhaseKind::closed)
        return;
    e->phase = LinkNoticePhase::closed();
    e->closedAt = nowMs;
    m_deadlines.remove(id);
}

// The entries stay atLumo under the released session. Until someone acts on them, expire returns
// them too, because a session without a heartbeat is not alive.
QList<LinkNoticeEntry> LinkNoticeBoard::release(const QString& session)
{
    m_heartbeats.remove(session);
    return waiting(
        [&](const LinkNoticeEntry& e) { return e.phase.kind == PhaseKind::atLumo && e.phase.session == session; });
}

QList<LinkNoticeEntry> LinkNoticeBoard::expire(qint64 uptimeMs) const
{
    return waiting([&](const LinkNoticeEntry& e) {
        if (e.phase.kind == PhaseKind::atLumo)
            return !isAlive(e.phase.session, uptimeMs);
        const auto deadline = m_deadlines.constFind(e.id());
        // An offered notice without a deadline counts as expired, so it cannot wait forever.
        return deadline == m_deadlines.constEnd() || *deadline < uptimeMs;
    });
}

// Takes wall-clock time, unlike expire. It returns just the ids this call closed because their
// time ran out, not the old entries it removes.
QList<QString> LinkNoticeBoard::sweep(qint64 nowMs)
{
    QList<QString> expired;
    for (LinkNoticeEntry& e : m_entries) {
        if (e.phase.kind != PhaseKind::closed && e.notice.expiresAt && nowMs >= *e.notice.expiresAt) {
            e.phase = LinkNoticePhase::closed();
            e.closedAt = nowMs;
            m_deadlines.remove(e.id());
            expired.append(e.id());
        }
    }
    const qsizetype removed = m_entries.removeIf([&](const LinkNoticeEntry& e) {
        // Closed entries are kept for seven days. One without a closing time is treated as closed
        // now and therefore survives this pass.
        return e.phase.kind == PhaseKind::closed && later(e.closedAt.value_or(nowMs), keepClosedMs) < nowMs;
    });
    if (removed > 0) {
        QSet<QString> remaining;
        for (const LinkNoticeEntry& e : m_entries)
            remaining.insert(e.id());
        // Forgets removed ids so the set does not grow without end; such an id, offered anew,
        // counts as never shown.
        m_shown.intersect(remaining);
    }
    // Without this stamp an entry loaded as closed but lacking a time would look freshly closed at
    // every sweep and never be removed.
    for (LinkNoticeEntry& e : m_entries)
        if (e.phase.kind == PhaseKind::closed && !e.closedAt)
            e.closedAt = nowMs;
    return expired;
}

} // namespace BramwickLinkCore

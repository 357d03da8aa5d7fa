/*
 * Runs every operation on the notices in the same order: take the lock, load and sweep the board
 * in prepare(), then do its own work. Changes are saved to the file and reported to the change
 * handler. An offered notice either is claimed by a session, which then answers or dismisses it,
 * or goes through toSystem() when no session is there, time runs out or the session is released.
 * While the board is not idle, a background loop calls checkExpired().
 */
#include "BramwickLink/Notices/LinkNoticeHub.h"

#include "BramwickLink/Server/LinkLog.h"

#include "BramwickLinkCore/Protocol/LinkErrorCode.h"

#include <QDateTime>

#include <time.h>

namespace BramwickLink {

using namespace BramwickLinkCore;

// By default a notice stays valid until closed, and no assistant process is assumed, so without a
// live session a new notice goes straight to the system.
QCoro::Task<bool> LinkNoticeDelegate::stillHolds(LinkNoticeEntry) { co_return true; }
QCoro::Task<> LinkNoticeDelegate::didShow(LinkNoticeEntry, LinkNoticeShownAt) { co_return; }
QCoro::Task<bool> LinkNoticeDelegate::lumoProcessRunning() { co_return false; }

QCoro::Task<> NoticeLock::lock()
{
    if (!m_busy) {
        m_busy = true;
        co_return;
    }
    // Shared by the queue and this coroutine, so it lives until the waiter has resumed, even after
    // unlock() has taken it off the queue.
    auto turn = std::make_shared<Platform::Completion<bool>>();
    m_waiters.push_back(turn);
    co_await turn->wait();
}

void NoticeLock::unlock()
{
    // `m_busy` is cleared only when nobody waits. During a handover it stays true, so a newcomer
    // cannot get in ahead of the next in line.
    if (m_waiters.empty()) {
        m_busy = false;
        return;
    }
    // The lock passes straight to the next in line.
    const std::shared_ptr<Platform::Completion<bool>> next = m_waiters.front();
    // Removed before it is completed, because completing may resume the waiter, which can reach
    // this queue itself.
    m_waiters.pop_front();
    next->complete(true);
}

// Unlocks on every way out of a locked operation.
struct LinkNoticeHub::Held {
    // Create it only after lock() has been awaited, or it would release a lock that someone else
    // holds.
    NoticeLock& lock;
    ~Held() { lock.unlock(); }
};

LinkNoticeHub::LinkNoticeHub(QString fileURL, std::shared_ptr<LinkNoticeDelegate> delegate,
                             std::optional<Platform::Clock::Duration> checkEvery, Milliseconds uptime,
                             Milliseconds nowMs, Platform::Clock& clock)
    : m_file(std::move(fileURL), clock), m_delegate(std::move(delegate)), m_checkEvery(checkEvery),
      m_uptime(std::move(uptime)), m_nowMs(std::move(nowMs)), m_clock(clock)
{
}

qint64 LinkNoticeHub::systemUptimeMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Whole milliseconds, rounded down: 12 s and 345,678,901 ns give 12,345.
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

qint64 LinkNoticeHub::systemNowMs() { return QDateTime::currentMSecsSinceEpoch(); }

void LinkNoticeHub::changed(const QStringList& ids)
{
    // Called with the lock held, so a hub operation started from the handler queues until the
    // current one has finished.
    if (m_onChange && !ids.isEmpty())
        m_onChange(ids);
}

// Changes the board in memory only; callers save and report afterwards.
void LinkNoticeHub::closeNow(const QString& id) { m_board.close(id, m_nowMs()); }

// Needs the lock to be held. The file is read on the first operation, not in the constructor.
QCoro::Task<> LinkNoticeHub::prepare()
{
    if (!m_loaded) {
        m_loaded = true;
        m_board = LinkNoticeBoard(m_file.load(), m_uptime());
        ensureCheckLoop();
    }
    // Kept for comparison, so the file is written only when the sweep changed something.
    const QList<LinkNoticeEntry> before = m_board.entries();
    const QList<QString> closed = m_board.sweep(m_nowMs());
    if (m_board.entries() != before)
        m_file.save(m_board.entries());
    changed(closed);
    co_return;
}

QCoro::Task<bool> LinkNoticeHub::post(LinkNotice notice, std::optional<JSONValue> payload, LinkNoticeFallback fallback)
{
    // Checked before the lock, so an invalid notice neither waits nor loads the file.
    if (!notice.isValid()) {
        linkLog(LinkLogCategory::notices).error(u"Hinweis ungültig, nicht angenommen");
        co_return false;
    }
    co_await m_lock.lock();
    const Held held{m_lock};
    co_await prepare();
    const LinkNoticeEntry entry{notice, payload, fallback, LinkNoticePhase::offered(), std::nullopt};
    if (!m_board.offer(entry, m_uptime()))
        co_return false;
    // The delegate is asked about a running process only if no session is alive on the board.
    // Either one leaves the notice on offer, and the check loop deals with it if nobody claims it
    // in time.
    if (m_board.lumoAlive(m_uptime()) || co_await m_delegate->lumoProcessRunning()) {
        m_file.save(m_board.entries());
        changed({notice.id});
        ensureCheckLoop();
        co_return true;
    }
    // A new notice needs no stillHolds() question, hence `fresh`. True is returned because the
    // notice was accepted, even if showing it fails and closes it.
    co_await toSystem(*m_board.entry(notice.id), true, true);
    co_return true;
}

QCoro::Task<> LinkNoticeHub::close(QString id)
{
    co_await m_lock.lock();
    const Held held{m_lock};
    co_await prepare();
    if (m_board.isOpen(id)) {
        closeNow(id);
        m_file.save(m_board.entries());
        changed({id});
    }
}

QCoro::Task<QList<LinkNoticeEntry>> LinkNoticeHub::entries()
{
    co_await m_lock.lock();
    const Held held{m_lock};
    co_await prepare();
    co_return m_board.entries();
}

QCoro::Task<> LinkNoticeHub::checkExpired()
{
    co_await m_lock.lock();
    const Held held{m_lock};
    co_await prepare();
    // The phase tells whether the notice was still on offer, which decides in toSystem() if a
    // system-scheduled fallback applies.
    for (const LinkNoticeEntry& entry : m_board.expire(m_uptime()))
        co_await toSystem(entry, entry.phase.kind == LinkNoticePhase::Kind::offered, false);
}

QCoro::Task<QList<LinkNotice>> LinkNoticeHub::watch(QString session)
{
    co_await m_lock.lock();
    const Held held{m_lock};
    co_await prepare();
    QList<LinkNotice> notices;
    for (const LinkNoticeEntry& entry : m_board.heartbeat(session, m_uptime()))
        notices.append(entry.notice);
    ensureCheckLoop();
    co_return notices;
}

QCoro::Task<bool> LinkNoticeHub::claim(QString session, QString id)
{
    co_await m_lock.lock();
    const Held held{m_lock};
    co_await prepare();
    const std::optional<LinkNoticeEntry> entry = m_board.entry(id);
    // Unknown and closed notices raise an error, while a claim the board refuses just returns
    // false.
    if (!entry || entry->phase.kind == LinkNoticePhase::Kind::closed)
        throw LinkError(LinkErrorCode::notFound);
    const LinkNoticeClaim claimed = m_board.claim(id, session, m_uptime());
    if (claimed.granted) {
        m_file.save(m_board.entries());
        // Reported on the first showing only, so a later claim does not announce the notice again.
        if (claimed.firstShown)
            co_await m_delegate->didShow(*m_board.entry(id), LinkNoticeShownAt::lumo);
        ensureCheckLoop();
    }
    co_return claimed.granted;
}

// Throws notFound unless this very session holds the notice; one held by another session looks the
// same as an unknown id.
const LinkNoticeEntry& LinkNoticeHub::heldBy(const QString& session, const QString& id) const
{
    for (const LinkNoticeEntry& entry : m_board.entries())
        if (entry.id() == id && entry.phase == LinkNoticePhase::atLumo(session))
            return entry;
    throw LinkError(LinkErrorCode::notFound);
}

QCoro::Task<LinkNoticeAnswer> LinkNoticeHub::answer(QString session, QString id, QString action)
{
    co_await m_lock.lock();
    const Held held{m_lock};
    co_await prepare();
    // Copied, because it is used across the await of perform() and the board changes afterwards.
    const LinkNoticeEntry entry = heldBy(session, id);
    const bool offered = std::any_of(entry.notice.actions.begin(), entry.notice.actions.end(),
                                     [&action](const LinkNotice::Action& a) { return a.id == action; });
    if (!offered)
        throw LinkError(LinkErrorCode::invalidParams);
    const LinkNoticeAnswer result = (co_await m_delegate->perform(entry, action)).value_or(LinkNoticeAnswer{});
    // A failed action leaves the notice open with the session, so it can be answered again.
    if (result.outcome != LinkNoticeAnswer::Outcome::failed) {
        closeNow(id);
        m_file.save(m_board.entries());
        changed({id});
    }
    co_return result;
}

QCoro::Task<> LinkNoticeHub::dismiss(QString session, QString id)
{
    co_await m_lock.lock();
    const Held held{m_lock};
    co_await prepare();
    // Called for its exception alone: a session cannot dismiss what it does not hold.
    heldBy(session, id);
    closeNow(id);
    m_file.save(m_board.entries());
    changed({id});
}

QCoro::Task<> LinkNoticeHub::release(QString session)
{
    co_await m_lock.lock();
    const Held held{m_lock};
    co_await prepare();
    for (const LinkNoticeEntry& entry : m_board.release(session))
        co_await toSystem(entry, false, false);
}

// The caller holds the lock. The notice ends up shown by the system or closed, and both results
// are saved and reported at the end.
QCoro::Task<> LinkNoticeHub::toSystem(LinkNoticeEntry entry, bool fromOffer, bool fresh)
{
    const QString id = entry.id();
    // The system already has this notice scheduled, so it is only marked as shown; calling
    // showAsSystem() would present it twice.
    if (fromOffer && entry.fallback == LinkNoticeFallback::scheduledBySystem) {
        if (m_board.shownAsSystem(id).value_or(false))
            co_await m_delegate->didShow(*m_board.entry(id), LinkNoticeShownAt::system);
    } else if (!fresh && !co_await m_delegate->stillHolds(entry)) {
        closeNow(id);
    } else if (!co_await m_delegate->showAsSystem(entry)) {
        closeNow(id);
    } else if (m_board.shownAsSystem(id).value_or(false)) {
        co_await m_delegate->didShow(*m_board.entry(id), LinkNoticeShownAt::system);
    }
    m_file.save(m_board.entries());
    changed({id});
}

void LinkNoticeHub::ensureCheckLoop()
{
    // Safe to call repeatedly: nothing starts if a loop is running, the hub is stopped, no
    // interval was given or the board is idle.
    if (m_loopRunning || m_stopped || !m_checkEvery || m_board.isIdle())
        return;
    m_loopRunning = true;
    // The new number makes any older loop that is still asleep end when it wakes.
    checkLoop(weak_from_this(), ++m_loopId, m_clock);
}

QCoro::Task<> LinkNoticeHub::checkLoop(std::weak_ptr<LinkNoticeHub> weak, int loopId, Platform::Clock& clock)
{
    for (;;) {
        Platform::Clock::Duration every;
        {
            // The strong reference lasts only for this block, so the sleep below does not keep the
            // hub alive.
            const std::shared_ptr<LinkNoticeHub> hub = weak.lock();
            if (!hub || hub->m_stopped || hub->m_loopId != loopId)
                co_return;
            const bool offered = hub->m_board.hasOffered();
            // With an interval of 5 s, the loop waits 5 s while something is on offer and 20 s
            // otherwise; with 30 s, it waits 30 s in both cases.
            every =
                offered ? *hub->m_checkEvery : std::max<Platform::Clock::Duration>(*hub->m_checkEvery, idleCheckEvery);
        }
        co_await Platform::sleepFor(clock, every);
        std::shared_ptr<LinkNoticeHub> hub = weak.lock();
        // Checked again, since the hub may have been destroyed, stopped or given a newer loop
        // during the sleep.
        if (!hub || hub->m_stopped || hub->m_loopId != loopId)
            co_return;
        co_await hub->checkExpired();
        if (hub->m_board.isIdle()) {
            // Cleared before the loop ends, or ensureCheckLoop() would take it for running and
            // later notices would get no checks.
            hub->m_loopRunning = false;
            hub->ensureCheckLoop();
            co_return;
        }
    }
}

void LinkNoticeHub::shutdown()
{
    // Does not interrupt a sleep: the loop sees the flag when it wakes and ends. No new loop can
    // start afterwards.
    m_stopped = true;
    m_loopRunning = false;
}

} // namespace BramwickLink

/*
 * Watches many descriptors through one epoll set, whose own descriptor is the only one Qt's event
 * loop sees. An owner registers a descriptor, then says what it waits for; when the set has
 * something to report, one pass hands each ready descriptor to its callback. Events carry the
 * watch number, not the descriptor, so one that arrives after its watch has ended finds no entry.
 */
#include "BramwickLink/Server/LinkPoller.h"

#include <QSocketNotifier>
#include <QThread>

#include <array>
#include <sys/epoll.h>
#include <unistd.h>

namespace BramwickLink {

LinkPoller::LinkPoller(QObject* context) : m_context(context), m_epoll(::epoll_create1(EPOLL_CLOEXEC)) {}

LinkPoller::~LinkPoller()
{
    // Goes before the close, so that Qt does not go on watching a closed descriptor.
    delete m_notifier;
    if (m_epoll >= 0)
        ::close(m_epoll);
}

LinkPoller::Watch LinkPoller::watch(int fd, Ready ready)
{
    Q_ASSERT(QThread::currentThread() == m_context->thread());
    if (!m_notifier && m_epoll >= 0) {
        m_notifier = new QSocketNotifier(m_epoll, QSocketNotifier::Read, m_context);
        QObject::connect(m_notifier, &QSocketNotifier::activated, m_notifier, [this] { dispatch(); });
    }
    const Watch watch = m_nextWatch++;
    m_entries.emplace(watch, Entry{fd, false, false, std::make_shared<const Ready>(std::move(ready))});
    return watch;
}

bool LinkPoller::setInterest(Watch watch, bool readable, bool writable)
{
    const auto it = m_entries.find(watch);
    if (it == m_entries.end())
        return false;
    Entry& entry = it->second;
    // Taken before the flags change, since it picks the epoll operation: from nothing to readable
    // is ADD, then to readable and writable MOD, then back to nothing DEL.
    const bool inSet = entry.readable || entry.writable;
    entry.readable = readable;
    entry.writable = writable;
    // Out of the set while nothing is asked: epoll reports a hang-up whatever it was asked for.
    if (!readable && !writable)
        return !inSet || ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, entry.fd, nullptr) == 0;
    epoll_event event{};
    event.events = (readable ? EPOLLIN : 0u) | (writable ? EPOLLOUT : 0u);
    event.data.u64 = watch;
    return ::epoll_ctl(m_epoll, inSet ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, entry.fd, &event) == 0;
}

// An unknown or already ended watch is ignored. Call this before closing the descriptor: epoll is
// told its number, which the system may by then have given to another file.
void LinkPoller::unwatch(Watch watch)
{
    const auto it = m_entries.find(watch);
    if (it == m_entries.end())
        return;
    if (it->second.readable || it->second.writable)
        ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, it->second.fd, nullptr);
    m_entries.erase(it);
}

// Level-triggered: what one pass leaves is reported again on the next wake.
void LinkPoller::dispatch()
{
    std::array<epoll_event, 64> events;
    // The zero timeout keeps the event loop from blocking here; an error gives -1 and the loop
    // below does not run.
    const int count = ::epoll_wait(m_epoll, events.data(), int(events.size()), 0);
    for (int i = 0; i < count; ++i) {
        // Looked up afresh for each event, because an earlier callback in this pass may have ended
        // this watch or changed its interest.
        const auto it = m_entries.find(events[std::size_t(i)].data.u64);
        if (it == m_entries.end())
            continue;
        const std::uint32_t got = events[std::size_t(i)].events;
        const bool failed = got & (EPOLLHUP | EPOLLERR);
        const bool readable = it->second.readable && (failed || (got & EPOLLIN));
        const bool writable = it->second.writable && (failed || (got & EPOLLOUT));
        if (!readable && !writable)
            continue;
        // Kept for the call: the descriptor's owner may stop watching it from inside.
        const std::shared_ptr<const Ready> ready = it->second.ready;
        (*ready)(readable, writable);
    }
}

} // namespace BramwickLink

#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>
#include <unordered_map>

class QObject;
class QSocketNotifier;

namespace BramwickLink {

// The descriptors of the link's I/O thread, in one epoll set behind a single notifier: a wake costs
// the same however many connections are open, and serves every descriptor that is ready. Used on
// that thread only.
class LinkPoller {
public:
    // What the descriptor is ready for, of what it is watched for; a hang-up or an error counts as
    // either.
    using Ready = std::function<void(bool readable, bool writable)>;
    using Watch = quint64;

    // The notifier is made on the thread of `context`, its parent, when the first descriptor comes.
    explicit LinkPoller(QObject* context);
    ~LinkPoller();
    LinkPoller(const LinkPoller&) = delete;
    LinkPoller& operator=(const LinkPoller&) = delete;

    // Watched for nothing until told otherwise.
    Watch watch(int fd, Ready ready);
    // False when the system refuses it; the descriptor is then watched for nothing it was asked.
    bool setInterest(Watch watch, bool readable, bool writable);
    // `ready` is not called again, not even for a wake already under way; one that runs now ends first.
    void unwatch(Watch watch);

private:
    struct Entry {
        int fd = -1;
        bool readable = false;
        bool writable = false;
        std::shared_ptr<const Ready> ready;
    };

    void dispatch();

    QObject* const m_context;
    const int m_epoll;
    QSocketNotifier* m_notifier = nullptr;
    Watch m_nextWatch = 1;
    std::unordered_map<Watch, Entry> m_entries;
};

} // namespace BramwickLink

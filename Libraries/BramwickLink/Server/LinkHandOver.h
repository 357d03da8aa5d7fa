#pragma once

#include <QObject>

#include <functional>
#include <mutex>
#include <vector>

namespace BramwickLink {

// Work handed to the thread of one object in batches: everything handed over before the batch
// runs goes with a single posted event, so a busy link wakes the other thread once per batch
// rather than once per line or per connection. Work runs in the order it was handed over.
class LinkHandOver {
public:
    // What a batch hands on to `replies` waits until the batch has run and then goes with one wake:
    // the answers of one turn take one hand-over back.
    explicit LinkHandOver(QObject* target, LinkHandOver* replies = nullptr);
    ~LinkHandOver();
    LinkHandOver(const LinkHandOver&) = delete;
    LinkHandOver& operator=(const LinkHandOver&) = delete;

    void post(std::function<void()> work);
    // What the calling thread hands over from now on waits until its event loop is about to wait:
    // everything one turn of that loop hands over goes in one batch.
    void holdOnThisThreadUntilIdle();

private:
    class Hold;

    void runBatch();
    void wakeIfWaiting();

    QObject* const m_target;
    LinkHandOver* const m_replies;
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_waiting;
    bool m_wakePosted = false;
    QMetaObject::Connection m_repliesWhenIdle;
    QMetaObject::Connection m_wakeWhenIdle;
};

} // namespace BramwickLink

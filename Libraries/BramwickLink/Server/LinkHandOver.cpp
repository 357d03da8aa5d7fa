#include "BramwickLink/Server/LinkHandOver.h"

#include <QAbstractEventDispatcher>
#include <QThread>

namespace BramwickLink {

namespace {

// The hand-over whose wake the current thread holds back, if any.
thread_local const LinkHandOver* heldHere = nullptr;

} // namespace

class LinkHandOver::Hold {
public:
    explicit Hold(LinkHandOver* held) : m_held(heldHere ? nullptr : held)
    {
        if (m_held)
            heldHere = m_held;
    }
    ~Hold()
    {
        if (!m_held)
            return;
        heldHere = nullptr;
        m_held->wakeIfWaiting();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    LinkHandOver* const m_held;
};

LinkHandOver::LinkHandOver(QObject* target, LinkHandOver* replies) : m_target(target), m_replies(replies)
{
    // A batch that waits in an event loop of its own (a modal dialog) would otherwise hold the
    // replies back until it ends.
    if (QAbstractEventDispatcher* const dispatcher =
            m_replies ? QAbstractEventDispatcher::instance(target->thread()) : nullptr)
        m_repliesWhenIdle = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, target,
                                             [replies] { replies->wakeIfWaiting(); });
}

LinkHandOver::~LinkHandOver()
{
    QObject::disconnect(m_repliesWhenIdle);
    QObject::disconnect(m_wakeWhenIdle);
}

void LinkHandOver::post(std::function<void()> work)
{
    {
        const std::lock_guard lock(m_mutex);
        m_waiting.push_back(std::move(work));
    }
    if (heldHere != this)
        wakeIfWaiting();
}

void LinkHandOver::holdOnThisThreadUntilIdle()
{
    heldHere = this;
    m_wakeWhenIdle = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                                      [this] { wakeIfWaiting(); });
}

void LinkHandOver::wakeIfWaiting()
{
    bool wake = false;
    {
        const std::lock_guard lock(m_mutex);
        wake = !m_waiting.empty() && !std::exchange(m_wakePosted, true);
    }
    if (wake)
        QMetaObject::invokeMethod(
            m_target, [this] { runBatch(); }, Qt::QueuedConnection);
}

// What is handed over while the batch runs goes in the next one, behind the events queued meanwhile.
void LinkHandOver::runBatch()
{
    std::vector<std::function<void()>> batch;
    {
        const std::lock_guard lock(m_mutex);
        batch.swap(m_waiting);
        m_wakePosted = false;
    }
    const Hold hold(m_replies);
    for (const std::function<void()>& work : batch)
        work();
}

} // namespace BramwickLink

#pragma once

#include "BramwickLink/Server/LinkHandOver.h"
#include "BramwickLink/Server/LinkPoller.h"

#include <QObject>

#include <functional>

class QThread;

namespace BramwickLink {

// The one thread of the process on which the link's descriptors are watched, read and written.
// Lives until the application ends.
class LinkIOThread {
public:
    static LinkIOThread& shared();

    // Runs `work` on the thread, later.
    void post(std::function<void()> work);
    // Runs `work` on the application's thread, later. What one turn of this thread's loop hands over
    // goes in one batch, and so does what that batch posts back.
    void postToApplication(std::function<void()> work);
    // Runs `work` on the thread and waits for it; directly when already on it.
    void run(const std::function<void()>& work);
    bool isCurrent() const;
    // Parent and timer context of the thread's objects.
    QObject* context() const { return m_context; }
    // The connections' descriptors; on the thread only.
    LinkPoller& poller() { return m_poller; }

private:
    LinkIOThread();

    QThread* m_thread;
    QObject* m_context;
    LinkHandOver m_toThread;
    LinkHandOver m_toApplication;
    LinkPoller m_poller;
};

} // namespace BramwickLink

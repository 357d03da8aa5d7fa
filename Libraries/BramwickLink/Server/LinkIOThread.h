#pragma once

#include "BramwickLink/Server/LinkHandOver.h"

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
    // Runs `work` on the application's thread, later. What that work posts back to this thread goes
    // in one batch once everything handed over with it has run.
    void postToApplication(std::function<void()> work);
    // Runs `work` on the thread and waits for it; directly when already on it.
    void run(const std::function<void()>& work);
    bool isCurrent() const;
    // Parent and timer context of the thread's objects.
    QObject* context() const { return m_context; }

private:
    LinkIOThread();

    QThread* m_thread;
    QObject* m_context;
    LinkHandOver m_toThread;
};

} // namespace BramwickLink

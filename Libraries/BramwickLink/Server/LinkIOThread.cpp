#include "BramwickLink/Server/LinkIOThread.h"

#include <QCoreApplication>
#include <QThread>

namespace BramwickLink {

namespace {

QThread* runningThread = nullptr;

void stopSharedThread()
{
    if (runningThread) {
        runningThread->quit();
        runningThread->wait();
    }
}

} // namespace

LinkIOThread::LinkIOThread()
    : m_thread(new QThread), m_context(new QObject), m_toThread(m_context),
      m_toApplication(QCoreApplication::instance(), &m_toThread), m_poller(m_context)
{
    // Lines go to the application's thread: it must exist before the first link is served.
    Q_ASSERT(QCoreApplication::instance());
    m_thread->setObjectName(QStringLiteral("link.io"));
    m_context->moveToThread(m_thread);
    m_thread->start();
    m_toThread.post([this] { m_toApplication.holdOnThisThreadUntilIdle(); });
    runningThread = m_thread;
    qAddPostRoutine(stopSharedThread);
}

LinkIOThread& LinkIOThread::shared()
{
    // Never destroyed: descriptors may still be watched while static objects go away.
    static LinkIOThread* thread = new LinkIOThread;
    return *thread;
}

void LinkIOThread::post(std::function<void()> work) { m_toThread.post(std::move(work)); }

void LinkIOThread::postToApplication(std::function<void()> work) { m_toApplication.post(std::move(work)); }

void LinkIOThread::run(const std::function<void()>& work)
{
    if (isCurrent())
        work();
    else
        QMetaObject::invokeMethod(m_context, work, Qt::BlockingQueuedConnection);
}

bool LinkIOThread::isCurrent() const { return QThread::currentThread() == m_thread; }

} // namespace BramwickLink

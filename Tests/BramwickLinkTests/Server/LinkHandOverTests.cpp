#include "BramwickLink/Server/LinkHandOver.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using BramwickLink::LinkHandOver;

namespace {

// An object living on a thread of its own, as the link's I/O thread is.
class HandOverWorkerThread {
public:
    HandOverWorkerThread()
    {
        m_context.moveToThread(&m_thread);
        m_thread.start();
    }
    ~HandOverWorkerThread()
    {
        m_thread.quit();
        m_thread.wait();
    }
    QObject* context() { return &m_context; }
    QThread* thread() { return &m_thread; }

private:
    QThread m_thread;
    QObject m_context;
};

// Runs the application's event loop until `done` holds or a second has passed.
bool handOverWaitFor(const std::function<bool()>& done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!done() && std::chrono::steady_clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

} // namespace

TEST(LinkHandOver, WorkRunsOnTheTargetThreadInTheOrderItWasHandedOver)
{
    HandOverWorkerThread worker;
    LinkHandOver handOver(worker.context());
    std::mutex mutex;
    std::vector<int> order;
    std::atomic<bool> offThread = false;
    for (int i = 0; i < 100; ++i) {
        handOver.post([&, i] {
            offThread = offThread || QThread::currentThread() != worker.thread();
            const std::lock_guard lock(mutex);
            order.push_back(i);
        });
    }
    ASSERT_TRUE(handOverWaitFor([&] {
        const std::lock_guard lock(mutex);
        return order.size() == 100;
    }));
    EXPECT_FALSE(offThread);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[std::size_t(i)], i);
}

// Replies from a batch go once the batch is over; one that waits in its own event loop for them
// (a modal dialog) still gets them.
TEST(LinkHandOver, RepliesOfABatchGoWhenItEndsOrWhenItWaitsInAnEventLoop)
{
    HandOverWorkerThread worker;
    LinkHandOver replies(worker.context());
    LinkHandOver batches(QCoreApplication::instance(), &replies);
    std::atomic<int> replied = 0;
    int repliedWhileBatchRan = -1;
    bool repliedDuringNestedLoop = false;
    batches.post([&] {
        replies.post([&] { ++replied; });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        repliedWhileBatchRan = replied;
    });
    batches.post([&] {
        replies.post([&] { ++replied; });
        QEventLoop nested;
        QTimer::singleShot(1000, &nested, &QEventLoop::quit);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &nested, [&] {
            if (replied == 2)
                nested.quit();
        });
        poll.start(5);
        nested.exec();
        repliedDuringNestedLoop = replied == 2;
    });
    ASSERT_TRUE(handOverWaitFor([&] { return replied == 2; }));
    EXPECT_EQ(repliedWhileBatchRan, 0);
    EXPECT_TRUE(repliedDuringNestedLoop);
}

// A thread that holds its hand-overs sends what one turn of its loop handed over once it is idle.
TEST(LinkHandOver, AHoldingThreadSendsWhatOneTurnHandedOverWhenItIsIdle)
{
    LinkHandOver toApplication(QCoreApplication::instance());
    HandOverWorkerThread worker;
    std::atomic<int> ran = 0;
    std::atomic<int> ranDuringTheTurn = -1;
    QMetaObject::invokeMethod(worker.context(), [&] {
        toApplication.holdOnThisThreadUntilIdle();
        toApplication.post([&] { ++ran; });
        toApplication.post([&] { ++ran; });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ranDuringTheTurn = ran.load();
    });
    EXPECT_TRUE(handOverWaitFor([&] { return ran == 2; }));
    EXPECT_EQ(ranDuringTheTurn, 0);
}

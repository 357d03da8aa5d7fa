/*
 * Runs coroutines through startTask and checks what becomes of their results and failures. Both
 * helper tasks sleep for 20 ms first, so they end only after the caller has gone on, and the tests
 * wait for them with waitUntil.
 */
#include "BramwickUI/StartTask.h"
#include "Platform/SystemLog.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/RunTask.h"

#include <QCoro/QCoroTimer>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace BramwickUI;
using namespace std::chrono_literals;

namespace {

QCoro::Task<int> answerLater(int value)
{
    co_await QCoro::sleepFor(20ms);
    co_return value;
}

QCoro::Task<int> failLater()
{
    co_await QCoro::sleepFor(20ms);
    throw std::runtime_error("secret detail");
}

} // namespace

TEST(StartTask, HandsTheResultToItsOwnerOnlyWhileTheOwnerExists)
{
    auto owner = std::make_unique<QObject>();
    int seen = 0;
    startTask(owner.get(), answerLater(7), [&](QObject&, int value) { seen = value; });
    EXPECT_TRUE(TestSupport::waitUntil([&] { return seen == 7; }));

    // Started after it, so it ends after it.
    QObject witness;
    bool ended = false;
    startTask(owner.get(), answerLater(9), [&](QObject&, int value) { seen = value; });
    startTask(&witness, answerLater(0), [&](QObject&, int) { ended = true; });
    // The owner goes while its task still sleeps. Once the witness's later task has ended, the 9
    // would have arrived, so a remaining 7 shows that it was dropped.
    owner.reset();
    EXPECT_TRUE(TestSupport::waitUntil([&] { return ended; }));
    EXPECT_EQ(seen, 7);
}

TEST(StartTask, LogsAFailureWithItsDetailPrivate)
{
    Platform::LogCapture log;
    QObject owner;
    bool followedUp = false;
    startTask(&owner, failLater(), [&](QObject&, int) { followedUp = true; });
    // Without an owner or a follow-up the failure is logged all the same, hence two records.
    startTask(failLater());
    EXPECT_TRUE(TestSupport::waitUntil([&] { return log.records().size() == 2; }));
    for (const Platform::LogRecord& record : log.records()) {
        EXPECT_EQ(record.category, QStringLiteral("ui"));
        EXPECT_EQ(record.level, Platform::LogLevel::Error);
        EXPECT_EQ(record.message, QStringLiteral("Aufgabe der Oberfläche fehlgeschlagen: <private>"));
    }
    EXPECT_FALSE(followedUp);
}

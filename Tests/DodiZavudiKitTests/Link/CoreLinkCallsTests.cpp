/*
 * Drives the core client's calls against a fake core that records requests and lets the test
 * choose each answer. A call is started first, its request is then inspected or answered, and the
 * event loop runs until the result arrives. Time comes from the fake core's clock, so the time
 * limit is tested without waiting for it.
 */
#include "DodiZavudiKit/Core/Client/CoreClient.h"

#include "SettingsSnapshotFixture.h"

#include "TestSupport/FakeCore.h"
#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace DecodingTestSupport;

namespace {

using FakeCore = TestSupport::FakeCore;

// Stores the outcome where the test can poll it while the call is still open. Everything is taken
// by value because the coroutine outlives the calling statement: its frame must own the task and
// share the result slots.
QCoro::Task<> keep(QCoro::Task<QList<HealthSleepSpan>> task,
                   std::shared_ptr<std::optional<QList<HealthSleepSpan>>> into, std::shared_ptr<bool> failed)
{
    try {
        *into = co_await std::move(task);
    } catch (const RPCError&) {
        *failed = true;
    }
}

} // namespace

TEST(CoreLinkCalls, DaySleepAsksForTheDayWithinItsLimitAndNeedsEveryNumber)
{
    // A span without its minutes, or an answer without the nights list, must fail the whole call
    // rather than give a partial or empty list.
    struct Case {
        QByteArray answer;
        bool readable;
    };
    for (const Case& c : {Case{R"({"nights":[{"start":1,"end":2,"minutes":3}]})", true},
                          Case{R"({"nights":[{"start":1,"end":2}]})", false}, Case{R"({"days":[]})", false}}) {
        FakeCore core;
        auto nights = std::make_shared<std::optional<QList<HealthSleepSpan>>>();
        auto failed = std::make_shared<bool>(false);
        // The returned task can be dropped: a QCoro task starts at once and runs on without its
        // handle, so the request is already recorded on the next line.
        keep(core.client().daySleep(QStringLiteral("2026-03-01")), nights, failed);
        ASSERT_EQ(core.sent().size(), 1);
        EXPECT_EQ(core.lastMember(QStringLiteral("method")), JSONValue(QStringLiteral("link.daySleep")));
        EXPECT_EQ(core.lastMember(QStringLiteral("params")),
                                  JSONValue(JSONValue::Object{{QStringLiteral("day"), QStringLiteral("2026-03-01")}}));
        core.answerNewest(c.answer);
        ASSERT_TRUE(TestSupport::waitUntil([&] { return nights->has_value() || *failed; }));
        EXPECT_EQ(nights->has_value(), c.readable) << c.answer.toStdString();
        if (c.readable) {
            EXPECT_EQ(**nights, (QList<HealthSleepSpan>{{1, 2, 3}}));
        }
    }
}

TEST(CoreLinkCalls, DaySleepGivesUpAfterSixHundredFiftyMilliseconds)
{
    FakeCore core;
    auto nights = std::make_shared<std::optional<QList<HealthSleepSpan>>>();
    auto failed = std::make_shared<bool>(false);
    keep(core.client().daySleep(QStringLiteral("2026-03-01")), nights, failed);
    core.clock.advance(std::chrono::milliseconds(649));
    // Runs the event loop for 20 ms of real time, so that a limit firing too early at 649 ms would
    // show up in the check below.
    TestSupport::waitUntil([] { return false; }, std::chrono::milliseconds(20));
    EXPECT_FALSE(*failed);
    core.clock.advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(TestSupport::waitUntil([&] { return *failed; }));
}

TEST(CoreLinkCalls, TakeoverStateNeedsAnOkSharedStore)
{
    // Takes the full settings fixture and replaces one member, so the two halves of the test
    // differ in the store state alone.
    const auto snapshot = [](const char* state) {
        JSONValue::Object object = *snapshotJSON().ifObject();
        object.insert(QStringLiteral("sharedStoreState"), QString::fromLatin1(state));
        return JSONValue(object).serialize();
    };
    FakeCore locked;
    QCoro::Task<std::optional<WriterTakeoverCoreState>> refused = locked.client().writerTakeoverState();
    locked.answerNewest(snapshot("locked"));
    EXPECT_FALSE(TestSupport::runTask(std::move(refused)));
    EXPECT_EQ(locked.sent().size(), 1); // "fetch.state" is not asked

    FakeCore ok;
    QCoro::Task<std::optional<WriterTakeoverCoreState>> facts = ok.client().writerTakeoverState();
    ok.answerNewest(snapshot("ok"));
    // The second request goes out after the first answer has been processed, so answering earlier
    // would hit the wrong request.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return ok.sent().size() == 2; }));
    ok.answerNewest(R"({"paused":true,"syncing":true})");
    EXPECT_EQ(TestSupport::runTask(std::move(facts)),
              (WriterTakeoverCoreState{true, QStringLiteral("2026-03-01T10:00:00Z"), std::nullopt}));
}

/*
 * Tests the gate that tells the core whether to pause fetching, depending on which side is the
 * writer, and that opens once the core has accepted the current setting. A held core keeps every
 * send open until the test finishes it, which lets role changes, restarts and failures happen in
 * the middle of a send. The tests then compare the values sent with what the gate reports as
 * ready.
 */
#include "DodiZavudiKit/Link/FetchGate.h"

#include "Platform/Completion.h"

#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using BramwickLinkCore::WriterMode;

namespace {

// Each send waits until the test lets it finish, with success or failure.
struct HeldCore {
    WriterMode writer = WriterMode::app;
    QList<bool> sent;
    QList<std::shared_ptr<Platform::Completion<bool>>> pending;

    // Both callbacks capture this, so the HeldCore must stay in place and outlive the gate; the
    // tests declare it first for that reason.
    FetchGate gate()
    {
        return FetchGate([this]() -> QCoro::Task<WriterMode> { co_return writer; },
                         [this](bool paused) -> QCoro::Task<> {
                             // Recorded before the wait, so a send that is later refused still
                             // counts as an attempt.
                             sent.append(paused);
                             auto outcome = std::make_shared<Platform::Completion<bool>>();
                             pending.append(outcome);
                             if (!co_await outcome->wait())
                                 throw std::runtime_error("refused");
                         });
    }
    // Finishes the oldest open send and removes it first, so a follow-up send started by this
    // completion is the one entry left in pending. Needs an open send.
    void finish(bool ok) { pending.takeFirst()->complete(ok); }
};

} // namespace

TEST(FetchGate, NothingIsSentBeforeTheFirstCoreStart)
{
    HeldCore core;
    FetchGate gate = core.gate();
    gate.markWriterChanged();
    TestSupport::runTask(gate.writerChanged());
    TestSupport::runTask(gate.retryIfNeeded());
    EXPECT_TRUE(core.sent.isEmpty());
    EXPECT_FALSE(gate.ready());
}

TEST(FetchGate, RoleChangesDuringASendCoalesceIntoOneMorePass)
{
    HeldCore core;
    FetchGate gate = core.gate();
    QList<bool> heard;
    gate.onReadyChange = [&heard](bool ready) { heard.append(ready); };
    gate.coreStarted();
    ASSERT_EQ(core.sent, QList<bool>{false});
    core.writer = WriterMode::lumo;
    // Two notices arrive while the first send is open, yet one further send is expected, carrying
    // the newest role: false for app, then true for lumo.
    gate.writerChanged();
    gate.writerChanged();
    core.finish(true);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return core.pending.size() == 1; }));
    EXPECT_EQ(core.sent, (QList<bool>{false, true}));
    core.finish(true);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return gate.ready(); }));
    EXPECT_EQ(core.sent.size(), 2);
    EXPECT_TRUE(gate.isReady(WriterMode::lumo));
    EXPECT_FALSE(gate.isReady(WriterMode::app));
    // Readiness is announced once, after the second send; the outdated first success is not
    // reported.
    EXPECT_EQ(heard, QList<bool>{true});
}

TEST(FetchGate, RestartDuringASendIsNeverReadyForTheOldCore)
{
    HeldCore core;
    FetchGate gate = core.gate();
    gate.coreStarted();
    // The second start makes the open send belong to the old core, so its success must lead to
    // another send instead of opening the gate.
    gate.coreStarted();
    core.finish(true);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return core.pending.size() == 1; }));
    EXPECT_FALSE(gate.ready());
    core.finish(true);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return gate.ready(); }));
}

TEST(FetchGate, FailedSendLeavesItClosedUntilARetrySucceeds)
{
    HeldCore core;
    FetchGate gate = core.gate();
    gate.coreStarted();
    core.finish(false);
    TestSupport::waitUntil([&] { return core.pending.isEmpty(); });
    // Gives the refused send time to be handled, so the closed gate below is a result and not just
    // a state not yet updated.
    TestSupport::waitUntil([] { return false; }, std::chrono::milliseconds(20));
    EXPECT_FALSE(gate.ready());
    EXPECT_FALSE(gate.appliedWriter());
    gate.retryIfNeeded();
    ASSERT_EQ(core.sent.size(), 2);
    core.finish(true);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return gate.isReady(WriterMode::app); }));
}

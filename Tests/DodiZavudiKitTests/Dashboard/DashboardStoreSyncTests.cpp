/*
 * Covers syncing by hand, automatic syncing and the data repair, which runs a list of steps. All
 * three pass the same gate and send settings.action. After a sync or repair the view is reloaded,
 * and the tests must answer that reload too, because an open load closes the gate for the next
 * run. Manual and automatic runs share one message but treat failures differently. The plan that
 * picks the repair steps by version is tested by itself at the end.
 */
#include "DashboardStoreFixture.h"

#include "DodiZavudiKit/Backends/CoreState.h"

using namespace DodiZavudiKit;
using namespace DashboardFixtures;
using namespace Qt::StringLiterals;

namespace {

const QString okAnswer = uR"({"ok":true})"_s;
const QString okWithMessage = uR"({"ok":true,"message":"Fertig"})"_s;
const QString syncFailed = uR"({"ok":false,"message":"Quelle streikt"})"_s;
const QString locked = uR"({"ok":false,"locked":true})"_s;

} // namespace

TEST_F(DashboardStoreTest, SyncStartsOnlyWhenTheGateIsOpen)
{
    // Without a first answer the store does not know whether syncing is possible.
    EXPECT_FALSE(store->canStartSync());
    loadWith(answer());
    EXPECT_TRUE(store->canStartSync());
    // Each entry closes one condition and opens it again, so that each is shown to block by
    // itself.
    const struct {
        std::function<void()> close;
        std::function<void()> open;
    } gates[] = {
        {[&] { store->setLumoWrites(true); }, [&] { store->setLumoWrites(false); }},
        {[&] { store->setFetchGateReady(false); }, [&] { store->setFetchGateReady(true); }},
    };
    for (const auto& gate : gates) {
        gate.close();
        const qsizetype before = backend.calls().size();
        auto manual = store->sync();
        EXPECT_FALSE(TestSupport::runTask(store->autoSync()));
        // Even a repair without steps is refused while the gate is closed, instead of counting as
        // done.
        EXPECT_EQ(TestSupport::runTask(store->runDataFix({})), DataFixOutcome::notReady);
        EXPECT_EQ(backend.calls().size(), before);
        gate.open();
    }
    auto loading = store->load();
    // An open load blocks as well, and an answer with canSync false keeps the gate closed after
    // it.
    EXPECT_FALSE(store->canStartSync());
    Fake::answerJSON(lastCall(u"dashboard.view"_s), answer().replace(u"\"canSync\":true"_s, u"\"canSync\":false"_s));
    EXPECT_FALSE(store->canStartSync());
}

TEST_F(DashboardStoreTest, ManualSyncReportsItsOutcome)
{
    loadWith(answer());
    struct Case {
        QString answer;
        std::optional<QString> message;
        bool failed;
    };
    const Case cases[] = {
        {okWithMessage, u"Fertig"_s, false},
        {uR"({"ok":false})"_s, u"Fehler"_s, true},
        {locked, u"Fehler"_s, true},
    };
    for (const Case& c : cases) {
        auto task = store->sync();
        EXPECT_TRUE(store->syncing());
        // Starting a run clears the message of the previous one.
        EXPECT_EQ(store->syncMessage(), std::nullopt);
        EXPECT_EQ(lastCall(u"settings.action"_s)->params, JSONValue::parse(R"({"action":"sync"})"));
        Fake::answerJSON(lastCall(u"settings.action"_s), c.answer);
        EXPECT_FALSE(store->syncing());
        EXPECT_EQ(store->syncMessage(), c.message);
        EXPECT_EQ(store->syncFailed(), c.failed);
        // Without this answer the load would stay open and the next case could not start.
        Fake::answerJSON(lastCall(u"dashboard.view"_s), answer());
    }
}

TEST_F(DashboardStoreTest, AutomaticFailuresAreReportedOncePerText)
{
    loadWith(answer());
    const auto autoSyncAnswered = [&](const QString& json) {
        auto task = store->autoSync();
        Fake::answerJSON(lastCall(u"settings.action"_s), json);
        Fake::answerJSON(lastCall(u"dashboard.view"_s), answer());
    };
    autoSyncAnswered(syncFailed);
    EXPECT_EQ(store->syncMessage(), u"Quelle streikt"_s);
    store->clearSyncMessage();
    autoSyncAnswered(syncFailed);
    // The same text was reported before, so it stays silent even though the message had been
    // cleared.
    EXPECT_EQ(store->syncMessage(), std::nullopt);
    autoSyncAnswered(locked);
    EXPECT_EQ(store->syncMessage(), std::nullopt);

    auto manual = store->sync();
    Fake::answerJSON(lastCall(u"settings.action"_s), okWithMessage);
    Fake::answerJSON(lastCall(u"dashboard.view"_s), answer());
    autoSyncAnswered(okAnswer);
    // An automatic success leaves the message of a manual success in place.
    EXPECT_EQ(store->syncMessage(), u"Fertig"_s);
    autoSyncAnswered(syncFailed);
    // The manual success in between made the store forget the reported text, so the same failure
    // is shown again.
    EXPECT_TRUE(store->syncFailed());
    autoSyncAnswered(okAnswer);
    // A success removes the message of an earlier automatic failure.
    EXPECT_EQ(store->syncMessage(), std::nullopt);

    const QDateTime now(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
    EXPECT_TRUE(store->shouldAutoSync(now, std::nullopt));
    // The limit is included: exactly 3600 seconds since the last sync is due, 3599 is not.
    EXPECT_TRUE(store->shouldAutoSync(now, now.addSecs(-3600)));
    EXPECT_FALSE(store->shouldAutoSync(now, now.addSecs(-3599)));
}

TEST_F(DashboardStoreTest, DataRepairHoldsRestartsAndIsDoneOnlyWhenEveryStepSucceeded)
{
    loadWith(answer());
    const QList<DataFixStep> steps{DataFixStep::rereadInbox(), DataFixStep::refetchAll(SourceID::ultrahuman),
                                   DataFixStep::refetchAll(SourceID::withings)};
    struct Case {
        const char* name;
        std::function<void(const std::shared_ptr<Fake::Call>&)> answerFirst;
        std::function<void(const std::shared_ptr<Fake::Call>&)> answerLater;
        DataFixOutcome outcome;
        qsizetype actions;
        std::optional<QString> message;
    };
    const auto json = [](const QString& text) { return [text](const auto& call) { Fake::answerJSON(call, text); }; };
    // An ordinary failure lets the remaining steps run, so three actions are sent and the first
    // message is kept. A lock, a time-out or a stopped core ends the run after one action and
    // leaves no message.
    const Case cases[] = {
        {"all succeed", json(okAnswer), json(okAnswer), DataFixOutcome::done, 3, std::nullopt},
        {"first failure wins", json(syncFailed), json(uR"({"ok":false,"message":"anders"})"_s), DataFixOutcome::failed,
         3, u"Quelle streikt"_s},
        {"locked stops", json(locked), json(okAnswer), DataFixOutcome::busy, 1, std::nullopt},
        {"time-out stops", [](const auto& call) { Fake::fail(call, RPCError::timeout()); }, json(okAnswer),
         DataFixOutcome::interrupted, 1, std::nullopt},
        {"core gone stops",
         [](const auto& call) { Fake::fail(call, CoreProcessError(CoreProcessError::Kind::stopped)); }, json(okAnswer),
         DataFixOutcome::interrupted, 1, std::nullopt},
        {"shared lock busy", [](const auto& call) { Fake::fail(call, RPCError(-32000, u"FileLockTimeoutError"_s)); },
         json(okAnswer), DataFixOutcome::busy, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        // The store and backend serve all cases, so calls and messages of the previous one are
        // cleared before counting.
        backend.clearCalls();
        store->syncSucceededElsewhere();
        store->clearSyncMessage();
        std::optional<DataFixOutcome> outcome;
        // The lambda captures nothing because it is gone once the coroutine suspends. The plan is
        // copied into the coroutine, and the references point to objects that outlive it.
        auto run = [](DashboardStore& s, QList<DataFixStep> plan, std::optional<DataFixOutcome>& out) -> QCoro::Task<> {
            out = co_await s.runDataFix(plan);
        }(*store, steps, outcome);
        EXPECT_TRUE(store->dataFixRunning()) << c.name;
        c.answerFirst(pending(u"settings.action"_s));
        // Answering one step may send the next, so this goes on until no action is pending.
        while (const auto next = pending(u"settings.action"_s))
            c.answerLater(next);
        // Hold and release must pair up exactly once, also when the run stops early.
        EXPECT_EQ(backend.count(u"holdCoreRestart"_s), 1) << c.name;
        EXPECT_EQ(backend.count(u"releaseCoreRestart"_s), 1) << c.name;
        EXPECT_EQ(backend.count(u"settings.action"_s), c.actions) << c.name;
        // The repair counts as running until the reload after it has been answered, and the
        // outcome is delivered after that.
        EXPECT_TRUE(store->dataFixRunning()) << c.name;
        Fake::answerJSON(lastCall(u"dashboard.view"_s), answer());
        EXPECT_EQ(outcome, c.outcome) << c.name;
        EXPECT_FALSE(store->dataFixRunning()) << c.name;
        EXPECT_FALSE(store->syncing()) << c.name;
        EXPECT_EQ(store->syncMessage(), c.message) << c.name;
    }
    EXPECT_EQ(backend.call(u"settings.action"_s)->params, JSONValue::parse(R"({"action":"inbox-reread"})"));
}

TEST_F(DashboardStoreTest, RepairWithoutStepsStillPairsTheHold)
{
    loadWith(answer());
    std::optional<DataFixOutcome> outcome;
    auto run = [](DashboardStore& s, std::optional<DataFixOutcome>& out) -> QCoro::Task<> {
        out = co_await s.runDataFix({});
    }(*store, outcome);
    // The first two calls belong to the opening load and are skipped.
    EXPECT_EQ(backend.methods().mid(2),
              (QStringList{u"holdCoreRestart"_s, u"releaseCoreRestart"_s, u"dashboard.view"_s}));
    Fake::answerJSON(lastCall(u"dashboard.view"_s), answer());
    EXPECT_EQ(outcome, DataFixOutcome::done);
}

TEST(DataFixPlanTest, StepsByVersion)
{
    const QSet<SourceID> both{SourceID::withings, SourceID::ultrahuman};
    using S = DataFixStep;
    // The sources come out in a fixed order, although the set they come from has none.
    EXPECT_EQ(DataFixPlan::steps(0, true, both, false),
              (QList<S>{S::rereadInbox(), S::refetchAll(SourceID::ultrahuman), S::refetchAll(SourceID::withings)}));
    // Steps drop out as the version rises: at 1 the ultrahuman fetch is gone, at 3 the withings
    // fetch too, and at 5 nothing is left.
    EXPECT_EQ(DataFixPlan::steps(1, true, both, false),
              (QList<S>{S::rereadInbox(), S::refetchAll(SourceID::withings)}));
    EXPECT_EQ(DataFixPlan::steps(3, true, both, false), (QList<S>{S::rereadInbox()}));
    EXPECT_TRUE(DataFixPlan::steps(5, true, both, false).isEmpty());
    // The last argument suppresses the whole plan, even at version 0.
    EXPECT_TRUE(DataFixPlan::steps(0, true, both, true).isEmpty());
    EXPECT_EQ(DataFixPlan::steps(0, false, {}, false), QList<S>());
}

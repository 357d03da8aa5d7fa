/*
 * Drives the settings store through its actions with a fake backend that answers on demand, a fake
 * host that records what it was told to do, and a clock moved by hand. An action sets busy, clears
 * the old notice, calls the backend, turns the answer into notice, report or clipboard text, and
 * ends with a snapshot reload before busy is released. Because busy spans that whole path, most
 * tests must answer both the action and the snapshot before the next action can start.
 */
#include "SettingsStoreTestFixture.h"

#include <QSignalSpy>

using namespace DodiZavudiKit;
using namespace std::chrono_literals;

TEST(SettingsStoreTimeoutTest, LimitsFollowTheActionName)
{
    // Names ending in "-connect" get 200 s, but plain "connect" falls to the 30 s default, as does
    // "Sync", since case counts. Similar names can differ: "ultrahuman" has 600 s and
    // "ultrahuman-fields" 200 s.
    const std::pair<const char*, std::chrono::seconds> cases[] = {
        {"withings-connect", 200s},
        {"oura-connect", 200s},
        {"ultrahuman-fields", 200s},
        {"inbox-reread", 7200s},
        {"inbox-add-file", 7200s},
        {"sync", 600s},
        {"source-sync", 600s},
        {"ultrahuman", 600s},
        {"intervals-key", 600s},
        {"icloud-inbox", 600s},
        {"pick", 600s},
        {"snapshot", 30s},
        {"delete-all-data", 30s},
        {"oauth-cancel", 30s},
        {"Sync", 30s},
        {"connect", 30s},
    };
    for (const auto& [action, limit] : cases) {
        SCOPED_TRACE(action);
        EXPECT_EQ(SettingsStore::timeout(QString::fromLatin1(action)), limit);
    }
}

TEST_F(SettingsStoreTest, FailuresBecomeTexts)
{
    struct Case {
        const char* name;
        std::exception_ptr error;
        QString expected;
    };
    const auto rpc = [](qint64 code, const char* message) {
        return std::make_exception_ptr(RPCError(code, QString::fromLatin1(message)));
    };
    // Disconnected and time-out are recognised only when code and message agree, so -3 with
    // "Disconnected" becomes the general text. Under -32000 the name in the message decides, with
    // its case.
    const Case cases[] = {
        {"disconnected", rpc(-1, "Disconnected"), "macos.error.disconnected"},
        {"timeout", rpc(-3, "Timeout"), "macos.error.timeout"},
        {"-1 with another message", rpc(-1, "Broken"), "Lumo failed"},
        {"-3 with another message", rpc(-3, "Disconnected"), "Lumo failed"},
        {"shared store, state ok", rpc(-32000, "SharedStoreReadOnlyError"), "macos.error.sharedStore"},
        {"prefix counts case", rpc(-32000, "sharedStoreReadOnlyError"), "Lumo failed"},
        {"other named core error", rpc(-32000, "FileLockTimeoutError"), "Lumo failed"},
        {"not a core error", std::make_exception_ptr(std::runtime_error("x")), "Lumo failed"},
    };
    // The shared store text depends on the state in the loaded snapshot, so one has to be in place
    // before the table runs.
    loadSnapshot();
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(store->errorText(item.error), item.expected);
    }

    // The same error now gives a different text, because the store state has changed to newer.
    SettingsSnapshot newer = snapshot();
    newer.sharedStoreState = SharedStoreState::newer;
    track(store->reloadSnapshot());
    backend->answer("snapshot", newer);
    EXPECT_EQ(store->errorText(rpc(-32000, "SharedStoreReadOnlyError")),
              QStringLiteral("health.settings.shared.readOnly"));
}

TEST_F(SettingsStoreTest, OneActionRunsAtATimeAndEndsWithASnapshotReload)
{
    // Two changes are expected in total, one when the action starts and one after the reload. The
    // refused second run must add none.
    QSignalSpy busySpy(store.get(), &SettingsStore::busyChanged);
    const auto first = track(store->run("sync", std::nullopt, std::nullopt, "health.settings.busy.sync"));
    EXPECT_EQ(store->busy(), QStringLiteral("health.settings.busy.sync"));
    EXPECT_TRUE(store->isBusy());

    // A run during another one ends at once and is not queued, so the backend never sees
    // "appearance".
    const auto second =
        track(store->run("appearance", JSONValue(u"dark"), std::nullopt, "health.settings.busy.working"));
    EXPECT_TRUE(second.done());
    EXPECT_EQ(backend->labels(), QStringList{"sync"});
    EXPECT_EQ(backend->at(0).limit, std::optional(std::chrono::milliseconds(600s)));

    backend->answer("sync", answer(true, QStringLiteral("done")));
    EXPECT_EQ(store->notice(), QStringLiteral("done"));
    EXPECT_TRUE(store->isBusy()) << "busy lasts until the snapshot is back";
    EXPECT_EQ(backend->labels(), QStringList({"sync", "snapshot"}));
    backend->answer("snapshot", snapshot());

    EXPECT_TRUE(first.done());
    EXPECT_FALSE(store->isBusy());
    EXPECT_EQ(busySpy.count(), 2);
    EXPECT_FALSE(store->noticeIsError());
}

TEST_F(SettingsStoreTest, TheRunnerTurnsAnswersAndFailuresIntoTheNotice)
{
    struct Case {
        const char* name;
        std::optional<ActionResult> answer; // none: the call fails with a time-out
        std::optional<QString> notice;
        bool isError;
    };
    // A refusal without a message leaves no notice and no error mark; the mark goes with a text
    // that can be shown.
    const Case cases[] = {
        {"ok without message", answer(true), std::nullopt, false},
        {"ok with message", answer(true, QStringLiteral("saved")), QStringLiteral("saved"), false},
         {"refused with message", answer(false, QStringLiteral("no")), QStringLiteral("no"), true},
          {"refused without message", answer(false), std::nullopt, false},
          {"failed call", std::nullopt, QStringLiteral("macos.error.timeout"), true},
         };
    // With the snapshot answered automatically, each run completes as soon as its own call is
    // answered.
    backend->always("snapshot", snapshot());
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // Leaves an error notice behind first, so the cleared notice and the reset error mark are
        // real changes in each case.
        track(store->run("bestsWindow", JSONValue(u"old"), std::nullopt, "k"));
        backend->answer("bestsWindow", answer(false, QStringLiteral("earlier notice")));
        ASSERT_EQ(store->notice(), QStringLiteral("earlier notice"));

        const auto running = track(store->run("bestsWindow", JSONValue(u"10y"), std::nullopt, "k"));
        EXPECT_FALSE(store->notice()) << "a new run clears the notice";
        if (item.answer)
            backend->answer("bestsWindow", *item.answer);
        else
            backend->fail("bestsWindow", RPCError::timeout());
        EXPECT_TRUE(running.done());
        EXPECT_FALSE(store->isBusy());
        EXPECT_EQ(store->notice(), item.notice);
        EXPECT_EQ(store->noticeIsError(), item.isError);
    }
}

TEST_F(SettingsStoreTest, AnswersCopyRevealReportAndTellTheSync)
{
    backend->always("snapshot", snapshot());
    int syncs = 0;
    store->setOnSyncSucceeded([&] { ++syncs; });

    // The answer is a refusal, which shows that copyText is handled apart from the ok flag.
    ActionResult copying = answer(false);
    copying.copyText = QStringLiteral("diagnostic");
    track(store->run("import-diagnostic", std::nullopt, std::nullopt, "k"));
    backend->answer("import-diagnostic", copying);
    EXPECT_EQ(host->trace, QStringList{"copy diagnostic"}) << "copied even when not ok";

    ActionResult reporting = answer(true);
    reporting.report = QStringLiteral("fields");
    track(store->run("ultrahuman-fields", std::nullopt, std::nullopt, "k"));
    backend->answer("ultrahuman-fields", reporting);
    EXPECT_EQ(store->report(), QStringLiteral("fields"));
    track(store->run("sync", std::nullopt, std::nullopt, "k"));
    backend->answer("sync", answer(true));
    EXPECT_EQ(store->report(), QStringLiteral("fields")) << "an answer without report keeps it";
    // Only the field report action treats a missing report as a reason to clear; the sync before
    // it left the old one standing.
    track(store->run("ultrahuman-fields", std::nullopt, std::nullopt, "k"));
    backend->answer("ultrahuman-fields", answer(true));
    EXPECT_FALSE(store->report()) << "a field report without report clears it";

    // One ok sync was already counted above, and source-sync counts as well, which makes 2. The
    // refused and the failed sync that follow add nothing.
    track(store->run("source-sync", std::nullopt, std::nullopt, "k"));
    backend->answer("source-sync", answer(true));
    track(store->run("sync", std::nullopt, std::nullopt, "k"));
    backend->answer("sync", answer(false));
    track(store->run("sync", std::nullopt, std::nullopt, "k"));
    backend->fail("sync", RPCError::disconnected());
    EXPECT_EQ(syncs, 2) << "only ok syncs count";
}

TEST_F(SettingsStoreTest, PickSendsTheChosenFolderAndRevealsOnlyAnExport)
{
    backend->always("snapshot", snapshot());
    ActionResult exported = answer(true);
    exported.folder = QStringLiteral("/home/u/Export");
    // The backend returns a folder for every pick, so a reveal that is missing below is the
    // store's choice and not a lack of data.
    backend->always("pick", exported);

    // Each pick uses up one queued folder.
    host->folders = {QStringLiteral("/home/u")};
    track(store->pick("export"));
    EXPECT_EQ(backend->last("pick")->params,
              JSONValue::parse(R"({"action": "pick", "payload": "export", "host": {"folder": "/home/u"}})"));
    EXPECT_EQ(backend->last("pick")->limit, std::optional(std::chrono::milliseconds(600s)));
    EXPECT_EQ(host->trace, QStringList({"pickFolder export", "reveal /home/u/Export"}));

    host->trace.clear();
    host->folders = {QStringLiteral("/home/u/Inbox")};
    track(store->pick("inbox"));
    EXPECT_EQ(host->trace, QStringList({"pickFolder inbox"}));

    host->trace.clear();
    backend->clearCalls();
    // No folder is queued any more, so the host answers as if the user had cancelled. The dialog
    // is still recorded, but no call may follow.
    track(store->pick("workouts"));
    EXPECT_EQ(host->trace, QStringList({"pickFolder workouts"}));
    EXPECT_TRUE(backend->labels().isEmpty()) << "a cancelled pick sends nothing";
}

TEST_F(SettingsStoreTest, PickIsDroppedWhileAnActionRuns)
{
    track(store->run("sync", std::nullopt, std::nullopt, "k"));
    // The pick is refused before the folder dialog opens, so the user is not asked for a choice
    // that would be lost.
    track(store->pick("inbox"));
    EXPECT_TRUE(host->trace.isEmpty());
}

TEST_F(SettingsStoreTest, CopiedMarkLastsOneDurationAfterTheLatestCopy)
{
    // The mark lasts 1800 ms. A is copied at 0 and B at 900, so A's reset falls due at 1800, where
    // B must survive. B's own reset is due at 2700: the mark is still there at 2699 and gone 1 ms
    // later.
    store->copy("a", "A");
    EXPECT_EQ(store->copiedKey(), QStringLiteral("A"));
    clock.advance(900ms);
    store->copy("b", "B");
    clock.advance(900ms);
    EXPECT_EQ(store->copiedKey(), QStringLiteral("B")) << "the first reset must not clear B";
    clock.advance(899ms);
    EXPECT_EQ(store->copiedKey(), QStringLiteral("B"));
    clock.advance(1ms);
    EXPECT_FALSE(store->copiedKey());
    EXPECT_EQ(host->trace, QStringList({"copy a", "copy b"}));

    store->copy("c", "C");
    // The store goes while C's reset is pending, and the 2 s step carries the clock past its due
    // time.
    store.reset();
    clock.advance(2s); // the pending reset must not touch a store that is gone
}

TEST_F(SettingsStoreTest, OpensOnlyHttpsLinksWithAHost)
{
    // The first three fail in turn on the scheme, the empty host and not being a link at all. The
    // last is passed on with its query intact.
    for (const char* link : {"http://example.org", "https:///x", "not a link", "https://example.org/help?a=1"})
        store->open(QString::fromLatin1(link));
    EXPECT_EQ(host->trace, QStringList({"open https://example.org/help?a=1"}));
}

TEST_F(SettingsStoreTest, AStoreDeletedDuringAnActionIsLeftAlone)
{
    const auto running = track(store->run("sync", std::nullopt, std::nullopt, "k"));
    // The action is suspended in its backend call here. Once answered it must finish without using
    // the store, so no snapshot call follows.
    store.reset();
    backend->answer("sync", answer(true, QStringLiteral("late")));
    EXPECT_TRUE(running.done());
    EXPECT_EQ(backend->labels(), QStringList{"sync"});
}

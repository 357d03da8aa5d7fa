/*
 * Checks what the settings store derives from an import's progress and how it sends inbox actions
 * to a fake backend. A snapshot built by withProgress goes in through loadSnapshot, and the
 * store's getters are read back. For actions, track starts the store's coroutine, the test
 * inspects the recorded call while it is still open, then answers or fails it by label. Time moves
 * only through the fixture's clock, so waiting is tested without real delays.
 */
#include "SettingsStoreTestFixture.h"

using namespace DodiZavudiKit;
using namespace std::chrono_literals;

namespace {

// The default inbox path leaves the progress alone to decide whether a reread is allowed; passing
// a null QString takes the folder away.
SettingsSnapshot withProgress(std::optional<ImportProgress> progress, bool diagnostic = false,
                              std::optional<QString> inbox = QStringLiteral("/data/inbox"))
{
    SettingsSnapshot loaded = settingsSnapshot();
    loaded.settings.healthInboxFolder = std::move(inbox);
    loaded.importProgress = std::move(progress);
    loaded.hasImportDiagnostic = diagnostic;
    return loaded;
}

// An empty total stands for an import whose size is unknown, which differs from a total of 0 only
// in the input: neither gives a fraction.
ImportProgress progress(ImportPhase phase, qint64 read, std::optional<qint64> total, bool large = false)
{
    return {phase, ImportInputKind::zip, read, total, large};
}

} // namespace

TEST_F(SettingsStoreTest, ImportStateFollowsTheProgress)
{
    struct Case {
        const char* name;
        SettingsSnapshot loaded;
        bool running;
        std::optional<double> fraction;
        bool largeNote;
        bool cancelled;
        bool diagnostic;
        bool canReread;
    };
    using enum ImportPhase;
    // The fraction is read divided by total, so 5 of 10 gives 0.5, while 50 of 10 is held at 0.99
    // instead of 5. The diagnostic flag stays hidden while an import runs, but a failed phase
    // shows the diagnostic even without the flag. The large-file note belongs to the running
    // phase: the done row is large too and shows none. Rereading needs a folder and no running
    // import.
    const Case cases[] = {
        {"nothing imported", withProgress(std::nullopt), false, std::nullopt, false, false, false, true},
        {"running half", withProgress(progress(running, 5, 10, true), true), true, 0.5, true, false, false, false},
        {"running without total", withProgress(progress(running, 5, std::nullopt)), true, std::nullopt, false, false,
         false, false},
        {"running with total 0", withProgress(progress(running, 5, 0)), true, std::nullopt, false, false, false, false},
        {"running past the total", withProgress(progress(running, 50, 10)), true, 0.99, false, false, false, false},
        {"done", withProgress(progress(done, 10, 10, true)), false, std::nullopt, false, false, false, true},
        {"failed", withProgress(progress(failed, 1, 10)), false, std::nullopt, false, false, true, true},
        {"cancelled with diagnostic", withProgress(progress(cancelled, 1, 10), true), false, std::nullopt, false, true,
         true, true},
        {"no inbox folder", withProgress(std::nullopt, false, QString()), false, std::nullopt, false, false, false,
         false},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // A new store for each row keeps the progress of the previous row from leaking into the
        // next.
        store = std::make_unique<SettingsStore>(setup());
        loadSnapshot(item.loaded);
        EXPECT_EQ(store->isImportRunning(), item.running);
        EXPECT_EQ(store->importFraction(), item.fraction);
        EXPECT_EQ(store->showsLargeFileNote(), item.largeNote);
        EXPECT_EQ(store->importCancelled(), item.cancelled);
        EXPECT_EQ(store->showsImportDiagnostic(), item.diagnostic);
        EXPECT_EQ(store->canRereadInbox(), item.canReread);
    }
}

TEST_F(SettingsStoreTest, FolderTextsAndTheGuidesSample)
{
    // The expected texts are message keys, because the store gives a key back when it has no text
    // for it.
    EXPECT_EQ(store->inboxFolderText(), QStringLiteral("health.settings.noFolder"));
    EXPECT_EQ(store->workoutFolderText(), QStringLiteral("health.settings.noFolder"));
    loadSnapshot(withProgress(std::nullopt));
    EXPECT_EQ(store->inboxFolderText(), QStringLiteral("/data/inbox"));

    EXPECT_FALSE(store->appleShortcutSample());
    EXPECT_TRUE(store->appleShortcutSteps().isEmpty());
    store->copyAppleShortcutSample();
    EXPECT_TRUE(host->trace.isEmpty()) << "nothing to copy before the guide";

    track(store->reloadGuide());
    // The fourth field is the sample that gets copied and the fifth holds the steps; the sample
    // must reach the host character for character.
    backend->answer("guide", SettingsGuide{"", "", {}, R"({"sample": 1})", {"one", "two"}});
    EXPECT_EQ(store->appleShortcutSteps(), QStringList({"one", "two"}));
    store->copyAppleShortcutSample();
    EXPECT_EQ(host->trace, QStringList{R"(copy {"sample": 1})"});
    EXPECT_EQ(store->copiedKey(), SettingsStore::appleSampleCopyKey);
}

TEST_F(SettingsStoreTest, InboxActionsRunThroughTheRunner)
{
    // This standing answer lets a snapshot reload finish by itself, so that answering the action
    // is enough to complete the task.
    backend->always("snapshot", withProgress(std::nullopt));
    loadSnapshot(withProgress(std::nullopt));
    const std::tuple<std::function<QCoro::Task<>()>, const char*, const char*, std::chrono::seconds> cases[] = {
        {[&] { return store->useICloudInbox(); }, "icloud-inbox", "health.settings.busy.working", 600s},
        {[&] { return store->rereadInbox(); }, "inbox-reread", "health.inbox.rereadBusy", 7200s},
        {[&] { return store->copyImportDiagnostic(); }, "import-diagnostic", "health.settings.busy.working", 30s},
    };
    for (const auto& [start, action, busyKey, limit] : cases) {
        SCOPED_TRACE(action);
        // The busy text and the time limit are checked before the answer, while the action still
        // holds the runner.
        const auto running = track(start());
        EXPECT_EQ(store->busy(), QString::fromLatin1(busyKey));
        EXPECT_EQ(backend->last(QString::fromLatin1(action))->limit, std::optional(std::chrono::milliseconds(limit)));
        backend->answer(QString::fromLatin1(action), answer(true));
        EXPECT_TRUE(running.done());
    }
}

TEST_F(SettingsStoreTest, RereadIsRefusedWithoutAnInboxOrDuringAnImport)
{
    // The first call is refused because no snapshot, and so no inbox, is known; the second has an
    // inbox but a running import.
    track(store->rereadInbox());
    loadSnapshot(withProgress(progress(ImportPhase::running, 1, 2)));
    track(store->rereadInbox());
    EXPECT_TRUE(backend->labels().isEmpty());
}

TEST_F(SettingsStoreTest, CancelImportIgnoresItsOutcome)
{
    loadSnapshot(withProgress(progress(ImportPhase::running, 1, 2)));
    const auto cancelling = track(store->cancelImport());
    EXPECT_EQ(backend->last("import-cancel")->limit, std::optional(std::chrono::milliseconds(30s)));
    // Cancelling stays outside the runner, so it neither shows a busy text nor blocks other
    // actions.
    EXPECT_FALSE(store->isBusy());
    backend->fail("import-cancel", RPCError::timeout());
    EXPECT_TRUE(cancelling.done());
    EXPECT_FALSE(store->notice());
    // The single label shows that a failed cancel is not retried and triggers no snapshot reload.
    EXPECT_EQ(backend->labels(), QStringList{"import-cancel"});
}

TEST_F(SettingsStoreTest, AddingAFileWaitsOnlyForActionsThatNeedTheInbox)
{
    backend->always("snapshot", snapshot());
    struct Case {
        const char* running; // the action that runs when the file arrives
        bool sendsAtOnce;
    };
    // The first three actions let the file go out beside them; the last two hold it back until
    // they have ended.
    for (const Case item : {Case{"inbox-reread", true}, Case{"sync", true}, Case{"source-sync", true},
                            Case{"pick", false}, Case{"appearance", false}}) {
        SCOPED_TRACE(item.running);
        const auto action = track(store->run(item.running, std::nullopt, std::nullopt, "k"));
        const auto adding = track(store->addToInbox("/tmp/export.zip"));
        EXPECT_EQ(backend->count("inbox-add-file"), item.sendsAtOnce ? 1 : 0);
        // A second gives the waiting task time to check again, and it must still find the action
        // running.
        clock.advance(1s);
        EXPECT_EQ(backend->count("inbox-add-file"), item.sendsAtOnce ? 1 : 0) << "keeps waiting for the running action";

        backend->answer(item.running, answer(true));
        if (!item.sendsAtOnce) {
            EXPECT_EQ(backend->count("inbox-add-file"), 0) << "the next check comes after a pause";
            // The wait is a poll on the clock: the end of the action does not wake it, so the file
            // goes out once the pause has passed.
            clock.advance(200ms);
        }
        // This stops the test before the next line dereferences a call that was never made.
        ASSERT_EQ(backend->count("inbox-add-file"), 1);
        const FakeSettingsBackend::Call& sent = *backend->last("inbox-add-file");
        EXPECT_EQ(sent.params, JSONValue::parse(R"({"action": "inbox-add-file", "payload": "/tmp/export.zip"})"));
        EXPECT_EQ(sent.limit, std::optional(std::chrono::milliseconds(7200s)));
        backend->answer("inbox-add-file", answer(true, QStringLiteral("added")));
        EXPECT_TRUE(action.done());
        ASSERT_TRUE(adding.done());
        // The extra parentheses are needed because the macro would otherwise split the braced
        // value at its comma.
        EXPECT_EQ(adding.result(), (ActionNotice{"added", false}));
        // Store and backend live on through the loop, so the counts must return to zero for the
        // next action.
        backend->clearCalls();
    }
}

TEST_F(SettingsStoreTest, AddingAFileAlwaysAnswersANoticeAndReloads)
{
    struct Case {
        const char* name;
        std::optional<ActionResult> answer; // none: the call fails
        ActionNotice notice;
    };
    // The flag in the notice marks an error: it is false for an ok answer and true for a refusal
    // or a failed call. A refusal passes on the core's message, a failed call the text for its RPC
    // error.
    const Case cases[] = {
        {"ok with message", answer(true, QStringLiteral("added")), {"added", false}},
         {"ok without message", answer(true), {"Lumo failed", false}},
         {"refused", answer(false, QStringLiteral("not health data")), {"not health data", true}},
          {"failed", std::nullopt, {"macos.error.disconnected", true}},
        };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        backend->clearCalls();
        const auto adding = track(store->addToInbox("/tmp/a.xml"));
        EXPECT_FALSE(store->isBusy()) << "adding a file does not take the runner";
        if (item.answer)
            backend->answer("inbox-add-file", *item.answer);
        else
            backend->fail("inbox-add-file", RPCError::disconnected());
        // The snapshot has no standing answer here, so the reload stays open and the order of
        // reload and result becomes visible.
        EXPECT_FALSE(adding.done()) << "the snapshot is reloaded before the notice is answered";
        backend->answer("snapshot", snapshot());
        ASSERT_TRUE(adding.done());
        EXPECT_EQ(adding.result(), item.notice);
        EXPECT_FALSE(store->notice()) << "the caller shows the notice";
    }
}

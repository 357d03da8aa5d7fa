/*
 * Checks deleting all data from the first question to the restart, and which folders may go to the
 * trash. The store looks at the loaded shared state, asks the host two questions, sends one
 * delete-all-data request, and then, depending on the answer, trashes the returned folder,
 * relaunches the app or loads a new snapshot. The fake host and the fake backend record these
 * steps in separate lists, which the tests compare exactly. The last test calls the folder check
 * directly, on real folders in a temporary directory.
 */
#include "SettingsStoreTestFixture.h"

#include "DodiZavudiKit/Settings/DeleteAllDataPlan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace DodiZavudiKit;

namespace {

SettingsSnapshot sharedState(SharedStoreState state, std::optional<SharedLockReason> reason = std::nullopt,
                             bool assistant = false)
{
    SettingsSnapshot loaded = settingsSnapshot();
    loaded.sharedStoreState = state;
    loaded.sharedLockReason = reason;
    loaded.lumoAssistantInstalled = assistant;
    return loaded;
}

} // namespace

class SettingsStoreDeleteAllTest : public SettingsStoreTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dataRoot.isValid());
        ASSERT_TRUE(QDir(dataRoot.path()).mkpath("Lumo Health/Data"));
        dataFolder = dataRoot.path() + "/Lumo Health";
        // The data folders belong to the setup a store is created with, so the store is created
        // again here. The folder really exists on disk because the folder check looks at the file
        // system.
        SettingsStore::Setup withFolders = setup();
        withFolders.dataFolders = {dataFolder};
        store = std::make_unique<SettingsStore>(withFolders);
        // Answers the reload after a deletion at once, so the tests need to answer only the
        // deletion itself.
        backend->always("snapshot", snapshot());
    }

    // A folder of nullopt means that the answer names none. An empty string is a separate case
    // below and is also treated as nothing to trash.
    ActionResult deleted(std::optional<QString> folder, std::optional<QString> message = QStringLiteral("deleted"))
    {
        ActionResult result = answer(true, std::move(message));
        result.folder = std::move(folder);
        return result;
    }

    QTemporaryDir dataRoot;
    QString dataFolder;
};

TEST_F(SettingsStoreDeleteAllTest, AnUnavailableKeyStopsBeforeAnyQuestion)
{
    // An unavailable key ends the attempt with a notice before the host or the backend is called.
    // A wrong key, in the next test, still allows the deletion after a question of its own.
    loadSnapshot(sharedState(SharedStoreState::locked, SharedLockReason::unavailable));
    track(store->deleteAllData());
    EXPECT_TRUE(host->trace.isEmpty());
    EXPECT_TRUE(backend->labels().isEmpty());
    EXPECT_EQ(store->notice(), QStringLiteral("health.settings.shared.unavailable"));
    EXPECT_TRUE(store->noticeIsError());
}

TEST_F(SettingsStoreDeleteAllTest, TheQuestionsAndTheirAnswers)
{
    struct Case {
        const char* name;
        SettingsSnapshot loaded;
        QList<bool> answers;
        QString firstQuestion;
        bool sends;
    };
    const Case cases[] = {
        {"declined at once", sharedState(SharedStoreState::ok), {false}, "health.settings.deleteAllConfirm1", false},
        {"declined the second time",
         sharedState(SharedStoreState::ok),
         {true, false},
         "health.settings.deleteAllConfirm1",
         false},
        {"assistant installed",
         sharedState(SharedStoreState::ok, std::nullopt, true),
         {true, true},
         "health.settings.deleteAllConfirm1 health.settings.deleteAllLumo",
         true},
        {"locked with a wrong key",
         sharedState(SharedStoreState::locked, SharedLockReason::wrongKey),
         {true, true},
         "health.settings.deleteAllLockedConfirm",
         true},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        host->trace.clear();
        backend->clearCalls();
        store->clearNotice();
        loadSnapshot(item.loaded);
        host->confirmations = item.answers;

        track(store->deleteAllData());

        QStringList questions{"confirm " + item.firstQuestion + " [health.settings.deleteAllButton destructive]"};
        // The second question follows only a yes to the first; value(0) is the first answer. With
        // {true, false} both are asked and nothing is sent.
        if (item.answers.value(0))
            questions.append("confirm health.settings.deleteAllConfirm2 [health.settings.deleteAllButton destructive]");
        EXPECT_EQ(host->trace.mid(0, questions.size()), questions);
        EXPECT_EQ(backend->count("delete-all-data"), item.sends ? 1 : 0);
        // A refusal ends the case without touching a folder, and the busy state must clear just as
        // it does after a declined question.
        if (item.sends)
            backend->answer("delete-all-data", answer(false));
        EXPECT_FALSE(store->isBusy());
    }
}

TEST_F(SettingsStoreDeleteAllTest, OutcomesOfTheDeletion)
{
    struct Case {
        const char* name;
        bool locked;
        std::optional<ActionResult> answer; // none: the call fails with a time-out
        QList<bool> trash;
        QStringList hostCalls; // after the two questions
        std::optional<QString> notice;
        bool isError;
        bool reloads;
    };
    const QString inside = QStringLiteral("%1/Data");
    const auto folderInside = [&] { return inside.arg(dataFolder); };
    // A returned folder is trashed only when it lies inside a data folder. For others the host is
    // not called, even with a trash result of true waiting, and the notice names the path. The
    // climbing path starts inside, but its two steps up from Data lead to the data root. In the
    // locked state a successful deletion ends in a relaunch instead of a snapshot, even when
    // trashing fails.
    const Case cases[] = {
        {"deleted, folder trashed",
         false,
         deleted(folderInside()),
         {true},
         {"moveToTrash " + folderInside()},
         "deleted",
         false,
         true},
        {"deleted, trash fails",
         false,
         deleted(folderInside()),
         {false},
         {"moveToTrash " + folderInside()},
         "trash failed: " + folderInside(),
         true,
         true},
        {"deleted, empty folder", false, deleted(QString()), {}, {}, "deleted", false, true},
        {"refused", false, answer(false, QStringLiteral("locked")), {}, {}, "locked", true, true},
         {"failed", false, std::nullopt, {}, {}, "macos.error.timeout", true, true},
         {"locked, deleted", true, deleted(std::nullopt), {}, {"relaunchApp"}, "deleted", false, false},
         {"locked, trash fails, still relaunched",
          true,
          deleted(folderInside()),
          {false},
          {"moveToTrash " + folderInside(), "relaunchApp"},
          "trash failed: " + folderInside(),
          true,
          false},
         {"locked, refused: no relaunch", true, answer(false), {}, {}, std::nullopt, false, true},
         {"folder outside the data folders",
          false,
          deleted(dataRoot.path()),
          {true},
          {},
          "trash failed: " + dataRoot.path(),
          true,
          true},
         {"the data folder itself", false, deleted(dataFolder), {true}, {}, "trash failed: " + dataFolder, true, true},
         {"a path climbing out",
          false,
          deleted(dataFolder + "/Data/../.."),
          {true},
          {},
          "trash failed: " + dataFolder + "/Data/../..",
          true,
          true},
        };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        host->trace.clear();
        // Also leaves the backend's call list empty, which the exact list at the end of each case
        // depends on.
        loadSnapshot(sharedState(item.locked ? SharedStoreState::locked : SharedStoreState::ok));
        host->confirmations = {true, true};
        host->trashResults = item.trash;

        const auto deleting = track(store->deleteAllData());
        EXPECT_EQ(store->busy(), QStringLiteral("health.settings.busy.working"));
        const FakeSettingsBackend::Call& sent = *backend->last("delete-all-data");
        EXPECT_EQ(sent.params, JSONValue::parse(R"({"action": "delete-all-data"})"));
        EXPECT_EQ(sent.limit, std::optional(std::chrono::milliseconds(std::chrono::seconds(30))));
        // Started while the deletion is still unanswered; the store drops it without sending a
        // request.
        track(store->run("sync", std::nullopt, std::nullopt, "k"));
        EXPECT_EQ(backend->count("sync"), 0) << "other actions wait while the data is deleted";

        if (item.answer)
            backend->answer("delete-all-data", *item.answer);
        else
            backend->fail("delete-all-data", RPCError::timeout());

        EXPECT_TRUE(deleting.done());
        EXPECT_FALSE(store->isBusy());
        // Skips the two confirmations, which are the first entries in the trace.
        EXPECT_EQ(host->trace.mid(2), item.hostCalls);
        EXPECT_EQ(store->notice(), item.notice);
        EXPECT_EQ(store->noticeIsError(), item.isError);
        EXPECT_EQ(backend->labels(),
                  item.reloads ? QStringList({"delete-all-data", "snapshot"}) : QStringList{"delete-all-data"});
    }
}

TEST(DeleteAllDataPlanTest, TrashesOnlyFoldersInsideTheDataFolders)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("data/inner"));
    ASSERT_TRUE(QDir(root.path()).mkpath("elsewhere"));
    // Shares its first letters with the data folder, so comparing paths as plain text prefixes
    // would wrongly count data2 as lying inside data.
    ASSERT_TRUE(QDir(root.path()).mkpath("data2"));
    // The link's own path is inside the data folder but its target is not, so links have to be
    // resolved before the comparison.
    ASSERT_TRUE(QFile::link(root.path() + "/elsewhere", root.path() + "/data/link"));
    QFile file(root.path() + "/data/file");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QStringList dataFolders{root.path() + "/data"};

    // The result is the canonical path, and the temporary directory may itself be reached through
    // a link, so the expected path is resolved too.
    EXPECT_EQ(DeleteAllDataPlan::trashableFolder(root.path() + "/data/inner", dataFolders),
              QDir(root.path() + "/data/inner").canonicalPath());
    EXPECT_FALSE(DeleteAllDataPlan::trashableFolder(root.path() + "/data/link", dataFolders))
        << "a link out of the folder";
    EXPECT_FALSE(DeleteAllDataPlan::trashableFolder(root.path() + "/data/file", dataFolders)) << "not a folder";
    EXPECT_FALSE(DeleteAllDataPlan::trashableFolder(root.path() + "/data/missing", dataFolders));
    EXPECT_FALSE(DeleteAllDataPlan::trashableFolder("data/inner", dataFolders)) << "relative";
    EXPECT_FALSE(DeleteAllDataPlan::trashableFolder(root.path() + "/data2", {root.path() + "/data"}));
    EXPECT_FALSE(DeleteAllDataPlan::trashableFolder(root.path() + "/data/inner", {}));
    // Every absolute path lies below the root, so accepting it as a data folder would let any
    // folder through.
    EXPECT_FALSE(DeleteAllDataPlan::trashableFolder(root.path() + "/data/inner", {"/"})) << "never the whole disk";
}

/*
 * Tests the settings pages that read from a folder: workouts, Android and Apple Health. The
 * helpers build snapshots with chosen folders and import states; a test loads one and checks which
 * rows, buttons and progress the page derives from it. Import progress can also reach the store as
 * an event while an action is still waiting. The folder panel and the clipboard are played by the
 * fixture's host, whose trace records what was asked of it.
 */
#include "SourcePageFixture.h"

#include "DodiZavudiApp/SourceSettings/AndroidSection.h"
#include "DodiZavudiApp/SourceSettings/AppleHealthSection.h"
#include "DodiZavudiApp/SourceSettings/CodeBox.h"
#include "DodiZavudiApp/SourceSettings/ImportStateSection.h"
#include "DodiZavudiApp/SourceSettings/WorkoutsSection.h"

#include "BramwickUI/Controls/Disclosure.h"

#include <QProgressBar>

using namespace DodiZavudiApp;
using DodiZavudiKit::ImportPhase;
using DodiZavudiKit::ImportProgress;
using DodiZavudiKit::JSONValue;
using DodiZavudiKit::SettingsSnapshot;
using TestSupport::FakeCore;

namespace {

// An empty optional stands for a folder that was never chosen. The two folders are separate
// settings, so a test can tell which of them a page reads.
SettingsSnapshot folders(std::optional<QString> inbox, std::optional<QString> workouts = std::nullopt)
{
    SettingsSnapshot loaded = settingsSnapshot();
    loaded.settings.healthInboxFolder = std::move(inbox);
    loaded.settings.healthWorkoutFolder = std::move(workouts);
    return loaded;
}

// The inbox is always set here, so a disabled re-read button in these tests comes from the import
// or the busy store and not from a lacking folder.
SettingsSnapshot importing(std::optional<ImportProgress> progress, bool diagnostic = false)
{
    SettingsSnapshot loaded = folders(QStringLiteral("/home/me/inbox"));
    loaded.importProgress = progress;
    loaded.hasImportDiagnostic = diagnostic;
    return loaded;
}

// The default has no total, which the page shows as a moving bar; a total of zero is treated the
// same way.
ImportProgress progress(ImportPhase phase, qint64 read = 0, std::optional<qint64> total = std::nullopt,
                        bool large = false)
{
    ImportProgress made;
    made.phase = phase;
    made.readBytes = read;
    made.totalBytes = total;
    made.largeFile = large;
    return made;
}

TEST_F(SourcePageTest, WorkoutsPageShowsAndChoosesOnlyTheWorkoutsFolder)
{
    WorkoutsSection page(*store);
    EXPECT_TRUE(shows(page, "health.settings.noFolder"));
    EXPECT_TRUE(enabled(page, "health.settings.chooseFolder")) << "no snapshot needed to choose";

    loadSnapshot(folders(QStringLiteral("/home/me/inbox"), QStringLiteral("/home/me/workouts")));
    EXPECT_TRUE(shows(page, "/home/me/workouts"));
    EXPECT_FALSE(shows(page, "/home/me/inbox"));

    // Queues the folder the fake panel will return. It must be set before the click that opens the
    // panel.
    host->folders = {QStringLiteral("/home/me/rides")};
    named(page, "chooseFolder")->click();
    FakeCore::settleAll();
    // The whole trace is compared, so a second panel or one for another folder would fail.
    EXPECT_EQ(host->trace, QStringList({"pickFolder workouts"}));
    ASSERT_TRUE(backend->pending("pick"));
    EXPECT_EQ(backend->pending("pick")->params.ifObject()->value("payload"), JSONValue(QStringLiteral("workouts")));
    EXPECT_FALSE(enabled(page, "health.settings.chooseFolder")) << "disabled while the action runs";
    backend->answer("pick", answer(true));
    backend->answer("snapshot", folders(std::nullopt, QStringLiteral("/home/me/rides")));
    EXPECT_TRUE(shows(page, "/home/me/rides"));
    EXPECT_TRUE(enabled(page, "health.settings.chooseFolder"));

    host->folders = {std::nullopt};
    named(page, "chooseFolder")->click();
    FakeCore::settleAll();
    EXPECT_EQ(backend->count("pick"), 1) << "a cancelled panel runs nothing";
}

// The diagnostic is offered when no import is running and either the last one failed or the
// snapshot says a diagnostic exists. The snapshots below take one part of that rule each.
TEST_F(SourcePageTest, AndroidPageOffersTheDiagnosticOnlyAfterAFailedImport)
{
    AndroidSection page(*store);
    Capsule* diagnostic = named(page, "copyDiagnostic");
    // The page itself is never shown, so isVisible() would be false for everything in it.
    // isVisibleTo() asks whether the button would appear if the page did.
    EXPECT_FALSE(diagnostic->isVisibleTo(&page));
    EXPECT_TRUE(shows(page, "health.preview.noteFile"));
    EXPECT_TRUE(shows(page, "health.settings.noFolder"));

    // The diagnostic flag is false here, so the failed phase alone has to bring the button out.
    loadSnapshot(importing(progress(ImportPhase::failed, 10, 10)));
    EXPECT_TRUE(diagnostic->isVisibleTo(&page));
    EXPECT_TRUE(shows(page, "/home/me/inbox")) << "the inbox of the Apple Health page";
    // The flag is now true, and the running phase still wins.
    loadSnapshot(importing(progress(ImportPhase::running, 1, 10), true));
    EXPECT_FALSE(diagnostic->isVisibleTo(&page)) << "hidden while another import runs";

    loadSnapshot(importing(progress(ImportPhase::done, 10, 10), true));
    ASSERT_TRUE(diagnostic->isVisibleTo(&page));
    diagnostic->click();
    FakeCore::settleAll();
    EXPECT_EQ(backend->count("import-diagnostic"), 1);
    EXPECT_FALSE(diagnostic->isEnabled());
    EXPECT_FALSE(enabled(page, "health.settings.chooseFolder"));
    // The text to copy comes with the answer: the page has nothing for the clipboard until the
    // core has replied.
    DodiZavudiKit::ActionResult copied = answer(true, QStringLiteral("copied"));
    copied.copyText = QStringLiteral("diagnostic text");
    backend->answer("import-diagnostic", copied);
    EXPECT_TRUE(host->trace.contains("copy diagnostic text"));
}

TEST_F(SourcePageTest, AppleImportBlockFollowsTheImportState)
{
    struct Case {
        const char* name;
        SettingsSnapshot loaded;
        bool dataFix;
        QStringList shown;
        // Also decides whether the bar and the cancel button are expected at all: no value means
        // both are hidden.
        std::optional<int> barMaximum; // 0: the moving bar
    };
    const QStringList none;
    const Case cases[] = {
        {"nothing", importing(std::nullopt), false, none, std::nullopt},
        {"repair", importing(std::nullopt), true, {"macos.dataFix.note"}, std::nullopt},
        {"running without a total", importing(progress(ImportPhase::running, 5)), false, {"health.import.running"}, 0},
        {"running with a zero total",
         importing(progress(ImportPhase::running, 5, 0)),
         false,
         {"health.import.running"},
         0},
        {"running, large file",
         importing(progress(ImportPhase::running, 5, 10, true)),
         false,
         {"health.import.running", "health.import.largeFile"},
         1000},
        {"repair and import",
         importing(progress(ImportPhase::running, 5, 10)),
         true,
         {"macos.dataFix.note", "health.import.running"},
         1000},
        {"cancelled with a diagnostic",
         importing(progress(ImportPhase::cancelled), true),
         false,
         {"health.import.cancelled", "health.import.failed"},
         std::nullopt},
        {"failed without the flag",
         importing(progress(ImportPhase::failed)),
         false,
         {"health.import.failed"},
         std::nullopt},
        {"done without a diagnostic", importing(progress(ImportPhase::done, 10, 10)), false, none, std::nullopt},
    };
    const QStringList rows = {"macos.dataFix.note", "health.import.running", "health.import.largeFile",
                              "health.import.cancelled", "health.import.failed"};
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        AppleHealthSection page(*store);
        // The store is shared by all the cases, so each one sets both the repair flag and the
        // snapshot, or it would inherit them from the case before.
        store->setDataFixRunning(item.dataFix);
        loadSnapshot(item.loaded);
        const auto* block = page.findChild<ImportStateSection*>();
        QProgressBar* bar = importBar(page);
        ASSERT_TRUE(block && bar);
        EXPECT_EQ(block->isVisibleTo(&page), !item.shown.isEmpty()) << "no empty group";
        // Goes through every possible row and not just the expected ones, so a row that should be
        // hidden fails too.
        for (const QString& row : rows)
            EXPECT_EQ(shows(page, row), item.shown.contains(row)) << row.toStdString();
        EXPECT_EQ(bar->isVisibleTo(&page), item.barMaximum.has_value());
        if (item.barMaximum) {
            // Qt shows a moving bar when minimum and maximum are both 0. With a known total the
            // maximum is a fixed 1000 and not the byte count: 5 of 10 bytes still gives 1000.
            EXPECT_EQ(bar->maximum(), *item.barMaximum);
        }
        // Cancelling goes with the import's bar. A repair on its own shows its note but offers no
        // cancel.
        EXPECT_EQ(named(page, "cancelImport")->isVisibleTo(&page), item.barMaximum.has_value());
    }
}

// The bytes read can exceed the stated total. 300 of 100 would be 3000 on the scale of 1000, so
// the value is held at 990 until the phase changes.
TEST_F(SourcePageTest, AppleBarNeverFillsWhileRunning)
{
    AppleHealthSection page(*store);
    loadSnapshot(importing(progress(ImportPhase::running, 300, 100)));
    QProgressBar* bar = importBar(page);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->value(), 990);
    EXPECT_LT(bar->value(), bar->maximum());
}

TEST_F(SourcePageTest, AppleButtonsFollowTheFolderTheImportAndTheBusyStore)
{
    AppleHealthSection page(*store);
    EXPECT_TRUE(shows(page, "health.settings.noFolder"));
    EXPECT_FALSE(named(page, "reread")->isEnabled()) << "no inbox";
    EXPECT_TRUE(named(page, "iCloudInbox")->isEnabled());
    EXPECT_TRUE(named(page, "chooseFolder")->isEnabled());

    loadSnapshot(importing(std::nullopt));
    EXPECT_TRUE(named(page, "reread")->isEnabled());
    // A running import blocks only the re-read; choosing an inbox stays possible.
    loadSnapshot(importing(progress(ImportPhase::running, 1, 10)));
    EXPECT_FALSE(named(page, "reread")->isEnabled()) << "an import runs";
    EXPECT_TRUE(named(page, "iCloudInbox")->isEnabled());

    backend->always("snapshot", importing(progress(ImportPhase::running, 1, 10), true));
    // A busy store disables every button that would start a store action. The cancel button is the
    // exception, or a long import could not be stopped while something else runs.
    beginOtherAction();
    for (const char* name : {"iCloudInbox", "chooseFolder", "reread", "copyDiagnostic"})
        EXPECT_FALSE(named(page, name)->isEnabled()) << name;
    EXPECT_TRUE(named(page, "cancelImport")->isEnabled()) << "the cancel goes straight to the core";

    named(page, "iCloudInbox")->click();
    FakeCore::settleAll();
    EXPECT_EQ(backend->count("icloud-inbox"), 0);
}

// Two requests overlap here. The re-read stays pending and keeps the store busy while the cancel
// is sent, answered and finished; only the re-read's own answer frees the store.
TEST_F(SourcePageTest, AppleCancelWorksWhileTheRereadWaits)
{
    loadSnapshot(importing(std::nullopt));
    AppleHealthSection page(*store);
    named(page, "reread")->click();
    FakeCore::settleAll();
    ASSERT_TRUE(backend->pending("inbox-reread"));
    EXPECT_EQ(store->busy(), "health.inbox.rereadBusy");

    // The snapshot knows of no import, so the cancel button can only appear because of this event.
    track(store->handle(
        "import.progress",
        JSONValue::parse(R"({"phase":"running","inputKind":"xml","readBytes":4,"totalBytes":8,"largeFile":false})")));
    ASSERT_TRUE(named(page, "cancelImport")->isVisibleTo(&page));
    named(page, "cancelImport")->click();
    FakeCore::settleAll();
    ASSERT_TRUE(backend->pending("import-cancel"));
    EXPECT_EQ(backend->pending("import-cancel")->limit, std::optional(std::chrono::milliseconds(30000)));
    backend->answer("import-cancel", answer(true));
    EXPECT_TRUE(backend->pending("inbox-reread")) << "the re-read still waits for the core";
    EXPECT_EQ(store->busy(), "health.inbox.rereadBusy");

    // Set before the re-read is answered, so that the snapshot fetched after it agrees with the
    // cancelled event and does not bring the old state back.
    backend->always("snapshot", importing(progress(ImportPhase::cancelled), false));
    track(store->handle(
        "import.progress",
        JSONValue::parse(R"({"phase":"cancelled","inputKind":"xml","readBytes":4,"totalBytes":8,"largeFile":false})")));
    backend->answer("inbox-reread", answer(false, QStringLiteral("cancelled")));
    EXPECT_FALSE(store->isBusy());
    EXPECT_TRUE(shows(page, "health.import.cancelled"));
    EXPECT_FALSE(named(page, "cancelImport")->isVisibleTo(&page));
}

TEST_F(SourcePageTest, AppleShortcutHelpStartsClosedAndShowsTheGuideOnceLoaded)
{
    AppleHealthSection page(*store);
    EXPECT_FALSE(page.shortcutExpanded());
    EXPECT_FALSE(page.findChild<CodeBox*>("sample")) << "no guide, no sample";
    EXPECT_FALSE(titled(page, "health.help.copy"));

    loadGuide();
    const CodeBox* sample = page.findChild<CodeBox*>("sample");
    ASSERT_TRUE(sample) << "appears without reopening the page";
    EXPECT_EQ(sample->text(), guide().appleSampleJson);
    // The guide's steps exist by now but do not count as shown until the header is clicked.
    EXPECT_FALSE(shows(page, "Open Shortcuts")) << "inside the closed disclosure";
    named<BramwickUI::Disclosure>(page, "shortcutDisclosure")->header()->click();
    EXPECT_TRUE(page.shortcutExpanded());
    EXPECT_TRUE(shows(page, "Open Shortcuts"));
    titled(page, "health.help.copy")->click();
    EXPECT_EQ(host->trace.last(), "copy " + guide().appleSampleJson);
    EXPECT_TRUE(titled(page, "health.help.copied"));
    // Moves the fixture's clock instead of waiting, after which the button returns from its
    // confirmation to its normal title.
    clock.advance(std::chrono::milliseconds(1800));
    EXPECT_TRUE(titled(page, "health.help.copy"));

    // The expanded state belongs to the page object and not to the store, so opening it on the
    // first page has no effect on this one.
    AppleHealthSection again(*store);
    EXPECT_FALSE(again.shortcutExpanded()) << "a new page starts collapsed";
}

} // namespace

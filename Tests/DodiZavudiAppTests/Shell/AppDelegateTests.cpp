/*
 * Drives app delegates through launch, hand-over between instances, background start, opening
 * windows and quitting, with fake windows that record what was asked of them. A typical test makes
 * a delegate, runs willFinishLaunching and, where the rest of the launch matters,
 * didFinishLaunching, then checks windows, log counts, lock or core state. Much of the delegate's
 * work is queued, so tests call turn() or wait for a condition before reading the result, while
 * timed retries move with the fixture's clock. A delegate that a test removes itself has its core
 * stopped first.
 */
#include "AppDelegateFixture.h"

#include "BramwickUI/StartTask.h"
#include "DodiZavudiApp/Shell/AboutWindow.h"
#include "DodiZavudiApp/Shell/DockActivation.h"
#include "DodiZavudiApp/Shell/FeedbackHintDialog.h"
#include "DodiZavudiApp/Shell/SessionEnd.h"

#include "DodiZavudiKit/App/Updates/IconRefresh.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace DodiZavudiKit;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

using AppDelegateTest = AppDelegateFixture;

TEST_F(AppDelegateTest, ASecondLaunchHandsItsFilesToTheFirstAndEndsWithoutCoreOrLink)
{
    AppDelegate& first = makeDelegate();
    ASSERT_TRUE(first.willFinishLaunching());
    EXPECT_TRUE(first.holdsInstanceLock());

    // The path is only handed over and compared; the test never creates the file.
    const QString file = home.filePath(u"export.zip"_s);
    AppDelegate& second = makeDelegate({file});
    EXPECT_FALSE(second.willFinishLaunching());
    EXPECT_TRUE(second.isDuplicate());
    EXPECT_TRUE(second.model().startBlocked());
    EXPECT_EQ(logged(u"Andere Instanz mit gleicher Kennung läuft, beende mich"_s), 1);

    // The first delegate receives the file through the shared run folder some turns later, so the
    // test waits here instead of checking at once.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !windows.incoming.isEmpty(); }, 3s));
    EXPECT_EQ(windows.incoming, (QList<QList<QUrl>>{{QUrl::fromLocalFile(file)}}));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return runsEnded == 1; }, 3s)) << "the duplicate ends once it handed over";
    EXPECT_EQ(second.model().process().state().kind, CoreState::Kind::Starting) << "its core never started";
    EXPECT_FALSE(linkTakesConnections()) << "nor does it serve the link";
}

TEST_F(AppDelegateTest, ARelaunchedInstanceTakesTheLockOnceTheOldOneHasEnded)
{
    AppDelegate& old = makeDelegate();
    ASSERT_TRUE(old.willFinishLaunching());
    // With this argument the launch succeeds although the lock is taken. The delegate starts
    // without the lock and tries for it again as the clock moves on.
    AppDelegate& relaunched = makeDelegate({u"--relaunch"_s});
    ASSERT_TRUE(relaunched.willFinishLaunching()) << "no single-instance check after a relaunch";
    EXPECT_FALSE(relaunched.isDuplicate());
    EXPECT_FALSE(relaunched.holdsInstanceLock());

    clock.advance(250ms);
    EXPECT_FALSE(relaunched.holdsInstanceLock()) << "the old one still holds it";
    // The core is stopped before the delegate is destroyed. Erasing the entry frees the lock, so
    // the next 250 ms step succeeds where the one before it failed; the reference old must not be
    // used after this.
    TestSupport::runTask(old.model().process().stop(), 10s);
    delegates.erase(delegates.begin());
    clock.advance(250ms);
    EXPECT_TRUE(relaunched.holdsInstanceLock());
}

TEST_F(AppDelegateTest, HandOversOpenFilesAndURLsOrReopenAndABackgroundLaunchAsksNothing)
{
    AppDelegate& delegate = makeDelegate();
    ASSERT_TRUE(delegate.willFinishLaunching());

    // The first list of a hand-over carries the arguments and the third the addresses. The
    // background argument turns what would otherwise reveal the dashboard into a launch that shows
    // nothing.
    delegate.handOverArrived({{u"--bramwick-link-background"_s}, {}, {}, {}});
    EXPECT_TRUE(dashboards().isEmpty());

    delegate.handOverArrived({});
    ASSERT_NE(dashboard(), nullptr) << "a plain second launch reveals the dashboard";
    EXPECT_TRUE(dashboard()->isVisible());

    capture.clear();
    // The one main window counted below is the one opened by the plain hand-over before; this
    // address adds none.
    delegate.handOverArrived({{}, {}, {u"https://example.org/?code=abc123"_s}, {}});
    EXPECT_EQ(logged(u"Adresse ignoriert: nicht von Lumo Health"_s), 1);
    EXPECT_EQ(windows.mainWindows, 1) << "a URL alone does not open another window";
}

TEST_F(AppDelegateTest, OnlyTheAppsOwnSchemeReachesTheSignInAndNoAddressIsLogged)
{
    AppDelegate& delegate = makeDelegate();
    struct Case {
        QString url;
        bool taken;
    };
    // The scheme is matched without regard to case. A foreign scheme, an address without a scheme
    // and an empty one are each refused with one log line.
    const QList<Case> cases{
        {u"dodizavudi://withings?code=abc123"_s, true},
        {u"DODIZAVUDI://withings?code=abc123"_s, true},
        {u"https://withings.example/?code=abc123"_s, false},
        {u"withings?code=abc123"_s, false},
        {QString(), false},
    };
    for (const Case& c : cases) {
        capture.clear();
        delegate.handleURL(c.url);
        turn();
        EXPECT_EQ(logged(u"Adresse ignoriert: nicht von Lumo Health"_s), c.taken ? 0 : 1) << c.url.toStdString();
        // Looks through the records of accepted addresses as well as refused ones, since the code
        // in the query must not reach the log either way.
        for (const Platform::LogRecord& record : capture.records())
            EXPECT_FALSE(record.message.contains(u"abc123"_s)) << record.message.toStdString();
    }
}

TEST_F(AppDelegateTest, FilesAreQueuedOnceEachAndADuplicateTakesNone)
{
    AppDelegate& delegate = makeDelegate();
    // The path a/../export.zip leads to the same file as export.zip, so the two local entries
    // count as one. The web address is no local file and drops out, which leaves one of three.
    const QUrl file = QUrl::fromLocalFile(home.filePath(u"a/../export.zip"_s));
    delegate.openFiles(
        {file, QUrl::fromLocalFile(home.filePath(u"export.zip"_s)), QUrl(u"https://example.org/x.zip"_s)});
    ASSERT_EQ(windows.incoming.size(), 1);
    EXPECT_EQ(windows.incoming.first().size(), 1);
    delegate.openFiles({QUrl(u"https://example.org/x.zip"_s)});
    EXPECT_EQ(windows.incoming.size(), 1) << "nothing left opens no window";
}

TEST_F(AppDelegateTest, ABackgroundLaunchShowsNoWindowAndHoldsTheUpdaterUntilReleasedOnce)
{
    AppDelegate& delegate = makeDelegate({u"--bramwick-link-background"_s});
    ASSERT_TRUE(delegate.willFinishLaunching());
    delegate.didFinishLaunching();
    turn();
    EXPECT_TRUE(dashboards().isEmpty());
    EXPECT_EQ(logged(u"Hintergrundstart über den Link: kein Fenster"_s), 1);
    ASSERT_NE(windows.updates, nullptr);
    EXPECT_EQ(windows.updates->starts, QStringList{u"held"_s});

    // A window the desktop restores anyway is hidden at once and closed a turn later.
    delegate.openMainWindow();
    // A guarded pointer, because the window is to be closed a turn later and may be deleted with
    // it.
    QPointer<QWidget> restored = dashboard();
    EXPECT_FALSE(restored->isVisible());
    EXPECT_EQ(logged(u"Hintergrundstart: wiederhergestelltes Dashboard geschlossen"_s), 1);
    turn();
    EXPECT_FALSE(restored->isVisible());
    // Still one line after the turn: the message belongs to the hiding, and the later close does
    // not log again.
    EXPECT_EQ(logged(u"Hintergrundstart: wiederhergestelltes Dashboard geschlossen"_s), 1);

    int released = 0;
    QObject::connect(&delegate, &AppDelegate::backgroundHoldReleased, [&] { ++released; });
    int closes = 0;
    struct CloseCounter : QObject {
        int* count;
        explicit CloseCounter(int* c) : count(c) {}
        // Returns false so the window still gets every event; the filter counts closes without
        // preventing them.
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Close)
                ++*count;
            return false;
        }
    } counter(&closes);
    restored->installEventFilter(&counter);
    // Opening under the hold hides the window and leaves its close for the next turn. The release
    // comes before that turn, so the queued close must find the hold gone and do nothing.
    delegate.openMainWindow();
    delegate.releaseBackgroundHold();
    // The repeated release must be without effect: one signal below and one released entry after
    // the held one.
    delegate.releaseBackgroundHold();
    turn();
    EXPECT_EQ(closes, 0) << "released between hiding and closing: it is not closed";
    restored->removeEventFilter(&counter);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(windows.updates->starts, (QStringList{u"held"_s, u"released"_s}));
}

TEST_F(AppDelegateTest, AReopenRightAfterTheAppRaisedItselfIsNotTheUsers)
{
    AppDelegate& delegate = makeDelegate({u"--bramwick-link-background"_s});
    ASSERT_TRUE(delegate.willFinishLaunching());
    delegate.releaseBackgroundHold();
    // The release makes the app raise itself after a pause, and the pending mark is set when that
    // happens, hence the wait.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.selfOpenPending(); }, 1s));
    // The first reopen is taken as the echo of the app's own raise and uses up the mark, so the
    // second one counts as the user's and opens the dashboard.
    EXPECT_FALSE(delegate.reopen());
    EXPECT_TRUE(dashboards().isEmpty());
    EXPECT_TRUE(delegate.reopen());
    ASSERT_NE(dashboard(), nullptr);
    EXPECT_TRUE(dashboard()->isVisible());
}

TEST_F(AppDelegateTest, ARaiseDueFromADelegateGoneLeavesTheNextOnesReopenToTheUser)
{
    AppDelegate& gone = makeDelegate({u"--bramwick-link-background"_s});
    ASSERT_TRUE(gone.willFinishLaunching());
    gone.releaseBackgroundHold();
    TestSupport::runTask(gone.model().process().stop(), 10s);
    // Destroys the delegate while its raise is still due. If the raise fired all the same, it
    // would mark the next delegate's first reopen as the app's own.
    delegates.clear();

    AppDelegate& delegate = makeDelegate();
    ASSERT_TRUE(delegate.willFinishLaunching());
    // Past the pause after which the gone delegate would have raised the app.
    turn(std::chrono::milliseconds(2 * DodiZavudiApp::DockActivation::switchDelayMs));
    EXPECT_FALSE(delegate.selfOpenPending());
    EXPECT_TRUE(delegate.reopen());
    EXPECT_NE(dashboard(), nullptr);
}

TEST_F(AppDelegateTest, TheDashboardEntryBringsBackAClosedWindowAndLeavesAMinimisedOneAlone)
{
    AppDelegate& delegate = makeDelegate();
    delegate.openMainWindow();
    QPointer<QWidget> first = dashboard();
    first->showMinimized();
    // A minimised window still counts as present, so the entry neither opens a second one nor
    // replaces the first.
    delegate.showDashboardFromMenu();
    EXPECT_EQ(windows.mainWindows, 1);
    EXPECT_EQ(dashboard(), first.data());
    turn(); // brought forward on the next turns

    first->close();
    // Lets the close and what it queued finish, so that the entry below meets a window that is
    // really closed.
    turn();
    ASSERT_FALSE(first->isVisible());
    delegate.showDashboardFromMenu();
    EXPECT_EQ(windows.mainWindows, 1) << "the one main window comes back";
    EXPECT_TRUE(dashboard()->isVisible());
}

TEST_F(AppDelegateTest, LinkRequestsOpenTheSettingsOrTheDashboardWithItsPeriodOnTheNextTurn)
{
    AppDelegate& delegate = makeDelegate();
    // The 30 days come with a request for the settings and are dropped, as the empty pending value
    // below shows. The 7 days that come with the dashboard request are kept.
    delegate.openFromLink(u"settings"_s, 30);
    EXPECT_EQ(windows.settings, nullptr) << "deferred to the next turn";
    turn();
    ASSERT_NE(windows.settings, nullptr);
    EXPECT_EQ(windows.settings->made, 1);
    EXPECT_EQ(windows.settings->shownSections, QList<std::optional<DodiZavudiUI::SettingsSection>>{std::nullopt})
        << "the section stays as it was";
    EXPECT_FALSE(delegate.model().linkDays().pending());
    EXPECT_TRUE(dashboards().isEmpty());

    delegate.openFromLink(u"dashboard"_s, 7);
    turn();
    EXPECT_EQ(delegate.model().linkDays().pending(), 7) << "kept until the dashboard store exists";
    ASSERT_NE(dashboard(), nullptr);
}

TEST_F(AppDelegateTest, TheIconRefreshOnlyRemembersANewBuild)
{
    AppDelegate& delegate = makeDelegate();
    // The fixture gives the build as 7. With nothing stored yet it is written down; after the
    // stored value is set back to 6 the two differ, and 7 is written again.
    delegate.refreshIconAfterUpdate();
    EXPECT_EQ(defaults.string(IconRefresh::defaultsKey), u"7"_s);
    defaults.setString(IconRefresh::defaultsKey, u"6"_s);
    delegate.refreshIconAfterUpdate();
    EXPECT_EQ(defaults.string(IconRefresh::defaultsKey), u"7"_s);
}

TEST_F(AppDelegateTest, QuittingStopsTheLinkServerThenTheCoreAndEndsTheRunOnce)
{
    AppDelegate& delegate = makeDelegate();
    ASSERT_TRUE(delegate.willFinishLaunching());
    delegate.didFinishLaunching();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return delegate.model().process().state().isRunning(); }, 10s));
    ASSERT_TRUE(linkTakesConnections());
    delegate.terminate();
    // A second request while the first is under way must not end the run twice. The extra turn
    // after the wait gives a late second end the chance to show up in the count.
    delegate.terminate();
    EXPECT_FALSE(linkTakesConnections()) << "the server stops at once";
    ASSERT_TRUE(TestSupport::waitUntil([&] { return runsEnded > 0; }, 5s));
    turn();
    EXPECT_EQ(runsEnded, 1);
    EXPECT_EQ(delegate.model().process().corePid(), 0);
}

} // namespace

namespace {

TEST_F(AppDelegateTest, AFeedbackHintShowsAsPlainTextInAnAppModalAlertThatDoesNotBlock)
{
    AppDelegate& delegate = makeDelegate();
    // The hint contains markup on purpose. With both labels set to plain text the tags appear as
    // typed instead of making the words bold.
    delegate.showFeedbackHint(u"<b>send it to</b> feedback@bramwick.ch"_s);
    auto* dialog = TestSupport::shownWindow<DodiZavudiApp::FeedbackHintDialog>();
    ASSERT_NE(dialog, nullptr) << "shown, not run in a loop of its own";
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(dialog->message(), u"Send feedback"_s);
    EXPECT_EQ(dialog->hint(), u"<b>send it to</b> feedback@bramwick.ch"_s);
    const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    for (const QLabel* label : labels)
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    auto* ok = dialog->findChild<QPushButton*>();
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    // Becomes null when the dialog is deleted, which shows that OK releases it and does not just
    // hide it. The turn after the click delivers the deferred deletion.
    QPointer<QWidget> held(dialog);
    ok->click();
    turn();
    EXPECT_TRUE(held.isNull()) << "OK closes and releases the alert";
}

} // namespace

namespace {

TEST_F(AppDelegateTest, TheDashboardEntryLooksForTheWindowAtMost32TimesOverAbout3Seconds)
{
    AppDelegate& delegate = makeDelegate();
    int opened = 0;
    int asked = 0;
    // Both hooks are replaced by counters, and the finder never finds a window, so the search runs
    // until its own limit.
    delegate.openDashboard = [&] { ++opened; };
    delegate.findDashboard = [&]() -> QWidget* {
        ++asked;
        return nullptr;
    };
    delegate.showDashboardFromMenu();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(asked, 1);
    // Forty steps of 100 ms make 4 seconds, longer than the search may last. One look happens at
    // once and 31 follow, so a search without a limit would be counted beyond 32.
    for (int step = 0; step < 40; ++step)
        clock.advance(100ms);
    EXPECT_EQ(asked, 32);
}

} // namespace

namespace {

TEST_F(AppDelegateTest, AnUpdateWaitsWhileALinkSyncRuns)
{
    AppDelegate& delegate = makeDelegate();
    ASSERT_TRUE(delegate.willFinishLaunching());
    EXPECT_FALSE(delegate.updateBusy());
    delegate.linkHost().startWriter();
    // The delegate counts as busy exactly between the begin and the end of the sync, and is free
    // again without a turn of the event loop.
    delegate.linkHost().writer().beginSync();
    EXPECT_TRUE(delegate.updateBusy());
    delegate.linkHost().writer().endSync();
    EXPECT_FALSE(delegate.updateBusy());
}

} // namespace

namespace {

TEST_F(AppDelegateTest, AnUpdateWaitsWhileIncomingFilesAreAdded)
{
    AppDelegate& delegate = makeDelegate();
    ASSERT_TRUE(delegate.willFinishLaunching());
    QFile file(home.filePath(QStringLiteral("export.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The task is started and not awaited, because it stays waiting for the settings store and
    // would hold up the test.
    BramwickUI::startTask(delegate.model().addIncoming({QUrl::fromLocalFile(file.fileName())}));
    EXPECT_TRUE(delegate.updateBusy()) << "the file waits for the settings store";
    // Tells the waiting task that no store will come. It notices this when the clock moves on,
    // gives up the file and so ends the busy state.
    delegate.model().setCoreStopped(true);
    clock.advance(std::chrono::milliseconds(200));
    EXPECT_FALSE(delegate.updateBusy());
}

} // namespace

namespace {

// The key goes to the window as the user would press it there, the window being the active one.
void pressIn(QWidget* window, Qt::Key key)
{
    window->activateWindow();
    // Qt matches shortcuts against the active window. The request above may take effect later or
    // not at all on some platforms, so the window is also made active directly.
    QApplication::setActiveWindow(window);
    QTest::keyClick(window, key, Qt::ControlModifier);
}

TEST_F(AppDelegateTest, TheAppsShortcutsWorkInEveryWindowWithTheDashboardClosed)
{
    AppDelegate& delegate = makeDelegate();
    ASSERT_TRUE(delegate.willFinishLaunching());
    delegate.openMainWindow();
    // The closed dashboard is kept and merely hidden, which is why it can still be looked up and
    // asked for its visibility below.
    dashboard()->close();
    turn();

    delegate.handOverArrived({{u"--settings"_s}, {}, {}, {}});
    ASSERT_NE(windows.settings, nullptr) << "a launch with --settings opens the settings window";
    EXPECT_FALSE(dashboard()->isVisible()) << "and only that";
    delegate.openAboutWindow();
    delegate.openOnboardingWindow();
    // Every window the user now has open: the settings, the About window and the onboarding.
    QList<QWidget*> open;
    // The top-level list includes hidden windows such as the closed dashboard, so the visible ones
    // are picked out before counting.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            open.append(window);
    ASSERT_EQ(open.size(), 3);
    for (QWidget* window : open) {
        SCOPED_TRACE(window->metaObject()->className());
        // Taken anew for each window, since every key press adds one entry to the same list.
        const int shown = windows.settings->shownSections.size();
        pressIn(window, Qt::Key_Comma);
        EXPECT_EQ(windows.settings->shownSections.size(), shown + 1) << "Ctrl+, brings settings forward";
    }
    EXPECT_EQ(windows.settings->made, 1);
    EXPECT_FALSE(delegate.terminating());
    auto* about =
        TestSupport::windowTitled<DodiZavudiApp::AboutWindow>(DodiZavudiApp::AboutWindow::title(delegate.model()));
    ASSERT_NE(about, nullptr);
    // Quitting comes last, because from here on the delegate is terminating and the windows could
    // no longer be tried.
    pressIn(about, Qt::Key_Q);
    EXPECT_TRUE(delegate.terminating()) << "Ctrl+Q quits from the About window";
}

TEST_F(AppDelegateTest, TheSessionsEndQuitsInOrderAndOnlyOnce)
{
    AppDelegate& delegate = makeDelegate();
    ASSERT_TRUE(delegate.willFinishLaunching());
    // Has to exist before the event is sent and stay alive while it is handled, as it is what
    // takes the quit over for the delegate.
    const DodiZavudiApp::SessionEnd sessionEnd(delegate);
    QEvent quit(QEvent::Quit);
    // A true result means the event was handled. The delegate is then terminating, but the run
    // ends only after its own orderly stop, which the wait below allows for.
    EXPECT_TRUE(QCoreApplication::sendEvent(qApp, &quit)) << "taken over, not passed on to end the loop at once";
    EXPECT_TRUE(delegate.terminating());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return runsEnded > 0; }, 5s));
    EXPECT_EQ(runsEnded, 1);
}

TEST_F(AppDelegateTest, WithoutAnOpenerTheDashboardIsLookedForInTheWindowMenuAndTheFailureLogged)
{
    AppDelegate& delegate = makeDelegate();
    ASSERT_TRUE(delegate.willFinishLaunching());
    // With no opener left the delegate has nothing to call, and showing the dashboard must end in
    // one log line instead of a window.
    delegate.openDashboard = nullptr;
    delegate.showDashboard();
    EXPECT_TRUE(dashboards().isEmpty());
    EXPECT_EQ(
        logged(
            u"Dashboard ließ sich nicht öffnen: openWindow nicht erfasst und kein Szenen-Eintrag im Menü „Fenster“"_s),
        1)
        << "the Window menu's own Dashboard entry would only come back here";
}

} // namespace

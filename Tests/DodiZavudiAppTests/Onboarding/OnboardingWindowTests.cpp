/*
 * Drives the onboarding window through its pages and checks what a user would see, hear or cause:
 * the page, the bar's buttons, sounds, stored consent and calls to the backend. Most tests start
 * from one of the fixture's ready-made windows, act through a click, a key or a direct call, then
 * settle the fake answers and compare. Timed behaviour is checked just before and at its due
 * moment on the manual clock. Tests of fades let the animation clock run and look at it midway,
 * then make it instant again where further cases follow.
 */
#include "OnboardingWindowFixture.h"

#include "BramwickUICore/Colour/FocusRingContrast.h"
#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"

#include "DodiZavudiApp/Onboarding/OnboardingAccountsView.h"
#include "DodiZavudiApp/Onboarding/OnboardingButtons.h"
#include "DodiZavudiApp/Onboarding/OnboardingCheckbox.h"
#include "DodiZavudiApp/Onboarding/OnboardingChips.h"
#include "DodiZavudiApp/Onboarding/OnboardingField.h"
#include "DodiZavudiApp/Onboarding/OnboardingStageView.h"
#include "DodiZavudiApp/Onboarding/OnboardingWelcome.h"
#include "Platform/Appearance.h"
#include "TestSupport/AccessibleLookup.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QTest>

using namespace OnboardingTest;
using namespace std::chrono_literals;
using PageKind = OnboardingPage::Kind;

namespace {

OnboardingPage page(PageKind kind) { return OnboardingPage::of(kind); }
OnboardingPage sourcePage(OnboardingSource source) { return OnboardingPage::forSource(source); }

// The enabled buttons of a bar, by title.
QStringList buttons(QWidget* bar, bool enabledOnly = false)
{
    // Disabled buttons are listed too unless enabledOnly is set. Titles come in child order, and
    // some tests compare the whole list, so a change of that order shows up as a failure. A null
    // bar gives an empty list.
    QStringList titles;
    if (!bar)
        return titles;
    for (QAbstractButton* button : bar->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(bar) && (!enabledOnly || button->isEnabled()))
            titles.append(button->text());
    return titles;
}

// The opacity the window's layers draw a widget at.
qreal opacityOf(const QWidget* widget)
{
    // Looks at the widget's own effect and not at those of its parents, so a bar and a group
    // inside it can be checked apart. Without an effect the widget is drawn in full, hence 1.
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(widget->graphicsEffect());
    return effect ? effect->opacity() : 1;
}

} // namespace

TEST_F(OnboardingWindowTest, PagesFromMoveTermsAndWelcome)
{
    // The tail that follows whenever the welcome is due. A terms-only window has none of it.
    const QList<OnboardingPage> sources{sourcePage(OnboardingSource::apple), sourcePage(OnboardingSource::accounts),
                                        sourcePage(OnboardingSource::files), page(PageKind::done)};
    struct Case {
        const char* name;
        bool move;
        bool termsAccepted;
        std::optional<bool> welcomeShown; // none: no dashboard store yet
        QList<OnboardingPage> pages;
        // Both the camera and the page's visibility are expected at this value: 0 where the window
        // opens on the move or welcome page, 1 where it opens on the terms.
        qreal camera;
    };
    const Case cases[] = {
        {"accepted, welcome due", false, true, true, QList{page(PageKind::welcome)} + sources, 0},
        {"terms only without a dashboard", false, false, std::nullopt, {page(PageKind::terms)}, 1},
        {"terms only, welcome hidden", true, false, false, {page(PageKind::terms)}, 1},
        {"everything", true, false, true,
         QList{page(PageKind::move), page(PageKind::welcome), page(PageKind::terms)} + sources, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so stored consent and the dashboard store of the previous
        // case are removed before the next window is made.
        defaults.remove(QStringLiteral("termsAcceptedVersion"));
        if (c.termsAccepted)
            acceptTermsBefore();
        mover.needs = c.move;
        dashboard.reset();
        model.dashboardStore = nullptr;
        if (c.welcomeShown)
            makeDashboard(*c.welcomeShown);
        auto window = makeWindow();
        EXPECT_EQ(window->flow().pages(), c.pages);
        EXPECT_EQ(window->flow().page(), c.pages.first());
        EXPECT_EQ(window->camera(), c.camera);
        EXPECT_EQ(window->pageShown(), c.camera);
        EXPECT_EQ(model.onboarding.data(), &window->flow());
        // The move page draws no sky; the terms-only page has no back button.
        EXPECT_EQ(moveScene(*window) != nullptr, c.move && c.welcomeShown.value_or(false));
        if (c.pages.size() == 1) {
            EXPECT_FALSE(buttons(bar(*window)).contains(QStringLiteral("Back")));
        }
    }
}

TEST_F(OnboardingWindowTest, ClosingEndsTheWelcomeUnlessFinishedOrTermsOnly)
{
    // Each case acts on a fresh window and then closes it. The last field is how many times the
    // backend must have been told that the welcome is done, counting the action and the close
    // together.
    struct Case {
        const char* name;
        bool termsAccepted;
        bool welcomeShown;
        std::function<void(OnboardingWindow&)> act;
        int dismissals;
    };
    const Case cases[] = {
        {"closed on a source page", true, true, [](OnboardingWindow& w) { w.leaveWelcome(); }, 1},
        {"closed on the welcome", true, true, nullptr, 1},
        {"terms only, welcome hidden", false, false, nullptr, 0},
        {"opened the dashboard", true, true, [](OnboardingWindow& w) { w.finish(false); }, 1},
        {"moved successfully", true, true,
         [this](OnboardingWindow& w) {
             // With no error as the result the move succeeds, and the welcome must stay due:
             // closing this window reports nothing.
             mover.result.reset();
             auto moving = w.move();
         },
         0},
        {"move failed", true, true, [](OnboardingWindow& w) { auto moving = w.move(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        defaults.remove(QStringLiteral("termsAcceptedVersion"));
        if (c.termsAccepted)
            acceptTermsBefore();
        // The case of the successful move clears the result, so the failure is put back for the
        // case after it.
        mover.result = AppMoving::MoveError::copyFailed;
        makeDashboard(c.welcomeShown);
        // Making the store causes calls of its own, so the record is emptied before the part that
        // is counted.
        dashboardBackend.clearCalls();
        auto window = makeWindow();
        window->show();
        if (c.act)
            c.act(*window);
        // The move has to reach its outcome before the close, because that outcome decides whether
        // closing ends the welcome.
        FakeCore::settleAll();
        window->close();
        EXPECT_EQ(dashboardBackend.count(QStringLiteral("welcome.done")), c.dismissals);
    }
    // Two of the six cases call move(), and each must reach the mover exactly once.
    EXPECT_EQ(mover.moves, 2);
}

TEST_F(OnboardingWindowTest, TermsNeedTheTickStartTheWaitingUpdaterAndCloseATermsOnlyWindow)
{
    // A hidden welcome with no stored consent gives the window that holds the terms page alone.
    makeDashboard(false);
    // A real, shown widget, so that it has a window handle to compare with the one brought to the
    // front at the end.
    QWidget dashboardWindow;
    dashboardWindow.show();
    model.window = &dashboardWindow;
    updates.pending = QStringLiteral("/data");
    auto window = makeWindow();
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(window->flow().termsOnly());
    QAbstractButton* proceed = button(bar(*window), QStringLiteral("Continue"));
    ASSERT_TRUE(proceed);
    EXPECT_FALSE(proceed->isEnabled());
    // Return on the unticked page does nothing.
    QCoreApplication::processEvents();
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    // Called directly to go round the disabled button: the tick is checked by acceptTerms()
    // itself, so neither consent nor an updater start may follow.
    window->acceptTerms();
    EXPECT_FALSE(defaults.string(QStringLiteral("termsAcceptedVersion")).has_value());
    EXPECT_TRUE(updates.started.isEmpty());

    // A click on the label ticks the box like a click on the box.
    auto* checkbox = window->findChild<OnboardingCheckbox*>();
    ASSERT_TRUE(checkbox);
    // The point is 4 pixels from the right edge, well away from the box on the left, so the click
    // lands on the label.
    QTest::mouseClick(checkbox, Qt::LeftButton, {}, QPoint(checkbox->width() - 4, 6));
    EXPECT_TRUE(window->flow().termsChecked());
    // Looked up again, because the bar may have been rebuilt when the tick changed and the old
    // pointer need not be the shown button.
    proceed = button(bar(*window), QStringLiteral("Continue"));
    EXPECT_TRUE(proceed->isEnabled());
    // A change of the flag made elsewhere shows in the box at once.
    window->flow().setTermsChecked(false);
    EXPECT_FALSE(checkbox->isChecked());
    window->flow().setTermsChecked(true);
    EXPECT_TRUE(checkbox->isChecked());
    // Drops the steps recorded so far, so the check below sees only what accepting the terms does.
    front.steps.clear();
    // The new bar shows on the next turn of the event loop.
    QCoreApplication::processEvents();
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    QCoreApplication::processEvents();

    EXPECT_EQ(defaults.string(QStringLiteral("termsAcceptedVersion")), QStringLiteral("2026-12-05"));
    EXPECT_EQ(updates.started, QStringList{QStringLiteral("/data accepted")});
    EXPECT_TRUE(window->finished());
    EXPECT_FALSE(window->isVisible());
    // The order matters here: the app is activated first and its dashboard window raised second,
    // once the onboarding window has closed.
    EXPECT_EQ(front.names(), (QStringList{QStringLiteral("activate"), QStringLiteral("raise")}));
    EXPECT_EQ(front.steps.first().window, dashboardWindow.windowHandle());
    FakeCore::settleAll();
    // Accepting the terms in a terms-only window must not count as having seen the welcome.
    EXPECT_EQ(dashboardBackend.count(QStringLiteral("welcome.done")), 0);
}

TEST_F(OnboardingWindowTest, TermsOnlyWindowBecomesTheFullOnboardingWhenTheWelcomeIsDue)
{
    makeDashboard(false);
    auto window = makeWindow();
    window->show();
    ASSERT_TRUE(window->flow().termsOnly());
    // The same store is asked again while the window is open, this time with an answer that makes
    // the welcome due. The window has to follow without being made anew.
    auto evaluate = dashboard->evaluateWelcome();
    FakeCore::answerJSON(dashboardBackend.last(
        QStringLiteral("settings.get")),
        QStringLiteral(R"({"resolvedAppLocale":"en","appearance":"system","localePreference":"system",)"
                                        R"("sharedStoreState":"ok","welcomed":false,"hasMeasurements":false})"));
    FakeCore::settleAll();
    ASSERT_EQ(dashboard->welcome(), WelcomeState::shown);
    EXPECT_FALSE(window->flow().termsOnly());
    EXPECT_EQ(window->flow().page(), page(PageKind::welcome));
    // The terms page stood at 1, so the change has to bring the camera back to the start as well.
    EXPECT_EQ(window->camera(), 0);
    // The last row appears at 1050 ms, so 1100 ms covers the whole reveal.
    advance(1100ms);
    EXPECT_EQ(window->rowsShown(), 6);
}

TEST_F(OnboardingWindowTest, WelcomeRevealsStepByStepOrAtOnce)
{
    acceptTermsBefore();
    makeDashboard(true);
    auto window = makeWindow();
    window->show();
    // The first row comes at 300 ms and the others 150 ms apart, so the sixth is due at 300 + 5 ×
    // 150 = 1050 ms. The entries at 299 and 1049 make sure that a row does not come early.
    const std::pair<int, int> steps[] = {{299, 0}, {300, 1}, {450, 2},  {600, 3},
                                         {750, 4}, {900, 5}, {1049, 5}, {1050, 6}};
    int at = 0;
    for (const auto& [time, rows] : steps) {
        // The table holds times since the window was shown, while advance() takes a step: from 300
        // to 450 it moves by 150 ms.
        advance(std::chrono::milliseconds(time - at));
        at = time;
        EXPECT_EQ(window->rowsShown(), rows) << time;
    }
    // Found by its accessible name and role, which also checks that assistive tools can reach it.
    QWidget* proceed = TestSupport::widgetNamed(
        welcome(*window), window->t()(QStringLiteral("macos.onboarding.continue")), QAccessible::Button);
    ASSERT_TRUE(proceed);
    EXPECT_TRUE(proceed->isEnabled());
    // Un-minimising shows the window again without restarting it.
    window->hide();
    window->show();
    // A restarted reveal would show no row after 100 ms, as the first needs 300 ms. Six rows prove
    // that it went on from where it was.
    advance(100ms);
    EXPECT_EQ(window->rowsShown(), 6);

    // The second window gets no clock time at all: under reduce motion the rows, and later the
    // camera and the page, have to be at their end state right away.
    reduceMotion = true;
    auto still = makeWindow();
    still->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(still->rowsShown(), 6);
    still->leaveWelcome();
    EXPECT_EQ(still->camera(), 1);
    EXPECT_EQ(still->pageShown(), 1);
}

TEST_F(OnboardingWindowTest, LeavingAndReturningToTheWelcome)
{
    acceptTermsBefore();
    makeDashboard(true);
    makeSettings();
    auto window = makeWindow();
    window->show();
    advance(1100ms);
    window->leaveWelcome();
    // The flow and the camera's value change at once, while the page stays hidden until the 1300
    // ms of the flight are over, checked here as 1299 + 1.
    EXPECT_EQ(window->flow().page(), sourcePage(OnboardingSource::apple));
    EXPECT_EQ(window->camera(), 1);
    EXPECT_EQ(window->pageShown(), 0);
    advance(1299ms);
    EXPECT_EQ(window->pageShown(), 0);
    advance(1ms);
    EXPECT_EQ(window->pageShown(), 1);

    window->goBack();
    EXPECT_EQ(window->pageShown(), 0);
    // Going back runs in the other order: the page is hidden first and the flow changes only after
    // 250 ms. Until then the source page is still the current one.
    EXPECT_EQ(window->flow().page(), sourcePage(OnboardingSource::apple));
    advance(250ms);
    EXPECT_EQ(window->flow().page(), page(PageKind::welcome));
    EXPECT_EQ(window->camera(), 0);
    // Coming back shows the rows in full and does not play the reveal again.
    EXPECT_EQ(window->rowsShown(), 6);
    EXPECT_TRUE(stage(*window)->welcomeIsLive());
}

TEST_F(OnboardingWindowTest, AppleSetUpSucceedsOnceAndAdvancesOnlyIfStillThere)
{
    auto window = windowPastWelcome();
    advance(1300ms);
    ASSERT_EQ(window->flow().page(), sourcePage(OnboardingSource::apple));
    EXPECT_EQ(buttons(bar(*window)),
              (QStringList{QStringLiteral("Back"), QStringLiteral("Later"), window->t()(QStringLiteral("macos.onboarding.apple.action"))}));

    // Both passes use the same window. The first leaves it on the accounts page, from where the
    // second starts.
    for (bool moveOnFirst : {false, true}) {
        SCOPED_TRACE(moveOnFirst ? "moved on by hand" : "waits for the advance");
        if (moveOnFirst) {
            window->goBack();
            // A snapshot without an inbox folder makes the source unready again, so the second
            // pass has a set-up to run. Going back between source pages takes effect at once,
            // unlike the return to the welcome.
            loadSnapshot(snapshot());
            ASSERT_EQ(window->flow().page(), sourcePage(OnboardingSource::apple));
            ASSERT_FALSE(window->flow().isReady(OnboardingSource::apple));
        }
        sounds.played.clear();
        // The task stays open until the inbox call is answered below, which is the state in which
        // the flow waits and the bar must offer no enabled button.
        auto running = window->run(OnboardingSource::apple);
        EXPECT_TRUE(window->flow().isWaiting());
        EXPECT_TRUE(buttons(bar(*window), true).isEmpty()) << buttons(bar(*window), true).join(u',').toStdString();
        SettingsSnapshot ready = snapshot();
        ready.settings.healthInboxFolder = QStringLiteral("/home/me/Inbox");
        // Queued before the action is answered, so the state loaded afterwards already holds the
        // folder that makes the source ready.
        settingsBackend->next(QStringLiteral("snapshot"), ready);
        ASSERT_TRUE(settingsBackend->answer(QStringLiteral("icloud-inbox"), ActionResult{true}));
        FakeCore::settleAll();
        EXPECT_FALSE(window->flow().isWaiting());
        EXPECT_EQ(sounds.played, QStringList{QStringLiteral("Glass")});
        EXPECT_TRUE(buttons(bar(*window)).contains(QStringLiteral("Continue")));
        if (moveOnFirst)
            window->flow().next();
        // The automatic advance is due 1400 ms after success. Stopping at 1399 catches one that
        // comes too early.
        advance(1399ms);
        const OnboardingPage before = window->flow().page();
        advance(1ms);
        // Moved on by hand, the advance does not move the user a second time.
        EXPECT_EQ(window->flow().page(), sourcePage(OnboardingSource::accounts));
        // One millisecond before the advance the page is still apple if nobody touched it, and
        // accounts if the user had moved on. Both passes end on accounts, so the second did not
        // skip to files.
        EXPECT_EQ(before, sourcePage(moveOnFirst ? OnboardingSource::accounts : OnboardingSource::apple));
    }
}

// "Later" moves on inside the default animation: the chips blend into their new looks and the page's
// buttons fade in while the bar itself stays. Under reduce motion, or changed outside any animation,
// the new page shows at once.
TEST_F(OnboardingWindowTest, PageChangesFromTheBarRunInsideTheDefaultAnimation)
{
    struct Case {
        const char* name;
        bool byButton;
        bool reduce;
        bool moves;
    };
    // Only the first case expects to see a blend midway. The second clicks the same button with
    // reduce motion on, the third changes the flow directly with no animation around it.
    for (const Case& c : {Case{"later", true, false, true}, Case{"reduce motion", true, true, false},
                          Case{"outside an animation", false, false, false}}) {
        SCOPED_TRACE(c.name);
        reduceMotion = c.reduce;
        auto window = windowPastWelcome();
        advance(1300ms);
        ASSERT_EQ(window->flow().page(), sourcePage(OnboardingSource::apple));
        // Held weakly, so the later assertion notices if the page change replaced the chips
        // instead of keeping them.
        const QPointer<OnboardingChips> chips = window->findChild<OnboardingChips*>();
        ASSERT_TRUE(chips);
        // Taken before the change, as the colour that the blend starts from.
        const QColor waitingFill = chips->shownLook(OnboardingSource::accounts).fill;
        // Switched on only now, after the window has settled on the first page, so that just the
        // page change is animated.
        animations.setInstant(false);

        if (c.byButton)
            button(bar(*window), QStringLiteral("Later"))->click();
        else
            window->flow().skip(OnboardingSource::apple);
        ASSERT_EQ(window->flow().page(), sourcePage(OnboardingSource::accounts));
        advance(100ms);
        ASSERT_TRUE(chips) << "the chips stay from page to page";
        // look() is the look the chip is heading for, shownLook() the one being drawn. They differ
        // while a blend runs and agree once it has ended.
        const QColor currentFill = chips->look(OnboardingSource::accounts).fill;
        ASSERT_NE(currentFill, waitingFill);
        const QColor fill = chips->shownLook(OnboardingSource::accounts).fill;
        // The button's parent is the group that fades. Its opacity is compared with that of the
        // bar, which has to stay at 1 throughout.
        QWidget* group = button(bar(*window), QStringLiteral("Later"))->parentWidget();
        EXPECT_EQ(opacityOf(bar(*window)), 1);
        if (c.moves) {
            EXPECT_NE(fill, currentFill);
            EXPECT_NE(fill, waitingFill);
            EXPECT_GT(opacityOf(group), 0);
            EXPECT_LT(opacityOf(group), 1);
        } else {
            EXPECT_EQ(fill, currentFill);
            EXPECT_EQ(opacityOf(group), 1);
        }

        advance(1s);
        EXPECT_EQ(chips->shownLook(OnboardingSource::accounts).fill, currentFill);
        EXPECT_EQ(opacityOf(group), 1);
        // The animation clock belongs to the fixture, so it has to be instant again before the
        // next case opens its window.
        animations.setInstant(true);
    }
}

// A bar button that the next page offers too keeps the focus: Back stays Back, and Continue on the
// last source set up becomes the done page's button.
TEST_F(OnboardingWindowTest, ABarButtonBothPagesOfferKeepsTheFocus)
{
    auto window = windowPastWelcome();
    advance(1300ms);
    // Keyboard focus is given only inside the active window, so without this hasFocus() would be
    // false whatever the bar does.
    QApplication::setActiveWindow(window.get());
    // Two clicks lead from apple over accounts to files, the last source.
    for (int source = 0; source < 2; ++source)
        button(bar(*window), QStringLiteral("Later"))->click();
    ASSERT_EQ(window->flow().page(), sourcePage(OnboardingSource::files));
    // Focus and Space stand for a keyboard user. The events are processed before the checks, since
    // the new bar shows on a later turn of the event loop.
    const auto pressOnFocus = [&](QAbstractButton* pressed) {
        pressed->setFocus(Qt::TabFocusReason);
        QTest::keyClick(pressed, Qt::Key_Space);
        QCoreApplication::processEvents();
    };

    QAbstractButton* back = button(bar(*window), QStringLiteral("Back"));
    ASSERT_TRUE(back);
    pressOnFocus(back);
    EXPECT_EQ(window->flow().page(), sourcePage(OnboardingSource::accounts));
    EXPECT_TRUE(back->hasFocus()) << "the accounts page has controls of its own, yet Back keeps the focus";
    button(bar(*window), QStringLiteral("Later"))->click();
    ASSERT_EQ(window->flow().page(), sourcePage(OnboardingSource::files));

    SettingsSnapshot ready = snapshot();
    // A workout folder makes the files source ready, and the bar then offers Continue.
    ready.settings.healthWorkoutFolder = QStringLiteral("/home/me/Workouts/");
    loadSnapshot(ready);
    QAbstractButton* proceed = button(bar(*window), QStringLiteral("Continue"));
    ASSERT_TRUE(proceed);
    pressOnFocus(proceed);
    EXPECT_EQ(window->flow().page(), page(PageKind::done));
    // Compares pointers: the button that was pressed has to be the very object that now carries
    // the new title. A new button with the same look would have lost the focus.
    EXPECT_EQ(button(bar(*window), window->t()(QStringLiteral("macos.onboarding.openDashboard"))), proceed);
    EXPECT_TRUE(proceed->hasFocus());
    EXPECT_FALSE(back->isVisible()) << "the done page has no way back";
}

TEST_F(OnboardingWindowTest, ACancelledPanelOrABusyStoreEndsTheWaitAtOnce)
{
    auto window = windowPastWelcome();
    // Goes through the flow directly to reach the files page without clicks on the bar.
    window->flow().skip(OnboardingSource::apple);
    window->flow().skip(OnboardingSource::accounts);
    ASSERT_EQ(window->flow().page(), sourcePage(OnboardingSource::files));

    // The panel is cancelled: no folder comes back.
    auto cancelled = window->run(OnboardingSource::files);
    FakeCore::settleAll();
    EXPECT_FALSE(window->flow().isWaiting());
    EXPECT_EQ(host->trace, QStringList{QStringLiteral("pickFolder workouts")});

    // Another action is running: the store returns at once.
    auto other = settings->useICloudInbox();
    ASSERT_TRUE(settings->isBusy());
    auto busy = window->run(OnboardingSource::files);
    FakeCore::settleAll();
    EXPECT_FALSE(window->flow().isWaiting());
    // Neither attempt set anything up, so no sound of success may be heard, and the page has to
    // offer Later as before.
    EXPECT_TRUE(sounds.played.isEmpty());
    EXPECT_TRUE(buttons(bar(*window)).contains(QStringLiteral("Later")));
}

TEST_F(OnboardingWindowTest, DonePlaysHeroOnceAndOffersTheDemoOnlyWithoutData)
{
    auto window = windowPastWelcome();
    advance(1300ms);
    // "Later" on each source page, clicked as a user would: the bar is rebuilt under the click.
    for (int source = 0; source < 3; ++source) {
        // Looked up afresh in each round, as the previous click may have replaced the button.
        QAbstractButton* later = button(bar(*window), QStringLiteral("Later"));
        ASSERT_TRUE(later);
        QTest::mouseClick(later, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(window->flow().page(), page(PageKind::done));
    EXPECT_EQ(window->flow().skipped().size(), 3u);
    EXPECT_EQ(sounds.played, QStringList{QStringLiteral("Hero")});
    const QString demo = window->t()(QStringLiteral("health.demo.start"));
    EXPECT_TRUE(buttons(bar(*window)).contains(demo));
    // No dashboard answer is loaded: the demo cannot be switched on yet.
    EXPECT_FALSE(buttons(bar(*window), true).contains(demo));
    EXPECT_FALSE(buttons(bar(*window)).contains(QStringLiteral("Back")));
    // Called on the flow because the done page has no Back button. Leaving the page must not play
    // the sound again.
    window->flow().back();
    EXPECT_EQ(sounds.played.size(), 1);

    // A source set up in the settings window meanwhile: ready, no longer skipped, no demo offered.
    SettingsSnapshot ready = snapshot();
    // The folder arrives through the store and not through this window's own set-up, so the flow
    // has to take the source off the skipped list by itself.
    ready.settings.healthWorkoutFolder = QStringLiteral("/home/me/Workouts/");
    loadSnapshot(ready);
    EXPECT_FALSE(window->flow().skipped().contains(OnboardingSource::files));
    window->flow().next();
    EXPECT_FALSE(buttons(bar(*window)).contains(demo));

    // Emptied so that the counts below come from finish() alone.
    dashboardBackend.clearCalls();
    // With true it has to do two things once each: end the welcome and start the demo.
    window->finish(true);
    FakeCore::settleAll();
    EXPECT_EQ(dashboardBackend.count(QStringLiteral("welcome.done")), 1);
    EXPECT_EQ(dashboardBackend.count(QStringLiteral("demo.start")), 1);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(OnboardingWindowTest, ClosedWhileASetUpWaitsThenAnswered)
{
    auto window = windowPastWelcome();
    // Left waiting on purpose: the task is still suspended when the window and its flow are
    // destroyed.
    auto running = window->run(OnboardingSource::apple);
    QPointer<OnboardingFlow> flow(&window->flow());
    window->close();
    // The weak pointer shows that the flow dies with the window, so whatever resumes afterwards
    // must not touch either of them.
    window.reset();
    EXPECT_FALSE(flow);
    SettingsSnapshot ready = snapshot();
    ready.settings.healthInboxFolder = QStringLiteral("/home/me/Inbox");
    settingsBackend->next(QStringLiteral("snapshot"), ready);
    // The backend still takes the answer, since the request belongs to the store, which lives on.
    ASSERT_TRUE(settingsBackend->answer(QStringLiteral("icloud-inbox"), ActionResult{true}));
    FakeCore::settleAll();
    // Longer than the 1400 ms of the automatic advance, so a timer left over from the closed
    // window would have fired by now.
    advance(2s);
    EXPECT_TRUE(sounds.played.isEmpty());
}

TEST_F(OnboardingWindowTest, ErrorLineShowsOnlyWhileNotWaiting)
{
    auto window = windowPastWelcome();
    auto running = window->run(OnboardingSource::apple);
    settingsBackend->next(QStringLiteral("snapshot"), snapshot());
    // The failed call ends the wait and leaves an error notice in the store. The window has to
    // show that very text, and no sound.
    ASSERT_TRUE(settingsBackend->fail(QStringLiteral("icloud-inbox"), RPCError(-32000, QStringLiteral("nope"))));
    FakeCore::settleAll();
    ASSERT_TRUE(settings->noticeIsError());
    EXPECT_FALSE(window->errorLine().isEmpty());
    EXPECT_EQ(window->errorLine(), *settings->notice());
    EXPECT_TRUE(sounds.played.isEmpty());
}

TEST_F(OnboardingWindowTest, AFailedMoveOffersTheMoveAgainAndSkipRevealsTheWelcome)
{
    auto window = windowOnTheMoveOffer();
    ASSERT_EQ(window->flow().page(), page(PageKind::move));
    const QString failedLine = window->t()(QStringLiteral("macos.onboarding.move.failed"));
    // Finds the scene and its labels anew on each call, so the same lambda can be used before and
    // after the failure.
    auto texts = [&] {
        QStringList shown;
        for (QLabel* label : moveScene(*window)->findChildren<QLabel*>())
            shown.append(label->text());
        return shown;
    };
    EXPECT_FALSE(texts().contains(failedLine));
    // The fake mover fails unless told otherwise, so nothing has to be set for this outcome.
    auto moving = window->move();
    FakeCore::settleAll();
    EXPECT_FALSE(window->moving());
    EXPECT_TRUE(window->moveFailed());
    EXPECT_TRUE(texts().contains(failedLine));
    // Both buttons have to be enabled again, with skip ahead of the action.
    EXPECT_EQ(buttons(moveScene(*window), true),
              (QStringList{window->t()(QStringLiteral("macos.onboarding.move.skip")),
                                       window->t()(QStringLiteral("macos.onboarding.move.action"))}));

    QTest::mouseClick(button(moveScene(*window), window->t()(QStringLiteral("macos.onboarding.move.skip"))),
                             Qt::LeftButton);
    EXPECT_EQ(window->flow().page(), page(PageKind::welcome));
    // Animations are instant in this test, so the scene is gone as soon as the offer is skipped.
    EXPECT_FALSE(moveScene(*window));
    // The walk-through never goes back to the offer.
    window->flow().back();
    EXPECT_EQ(window->flow().page(), page(PageKind::welcome));
    // The reveal starts when the welcome replaces the offer, and takes its usual 1050 ms.
    advance(1050ms);
    EXPECT_EQ(window->rowsShown(), 6);
}

// Skipping the offer fades the move scene out over the sky, under reduce motion it goes at once.
TEST_F(OnboardingWindowTest, SkippingTheMoveFadesTheOfferOutOverTheSky)
{
    for (const bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduce motion" : "motion");
        reduceMotion = reduce;
        auto window = windowOnTheMoveOffer();
        ASSERT_EQ(window->flow().page(), page(PageKind::move));
        // What the window shows of the offer once it has gone: its picture, at the opacity drawn.
        const auto offerOpacity = [&window]() -> std::optional<qreal> {
            for (QLabel* label : window->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
                if (label->isVisible() && !label->pixmap().isNull())
                    return opacityOf(label);
            return std::nullopt;
        };
        // Off only from here on, so that opening the window is not animated but the skip is.
        animations.setInstant(false);
        button(moveScene(*window), window->t()(QStringLiteral("macos.onboarding.move.skip")))->click();
        EXPECT_EQ(window->flow().page(), page(PageKind::welcome));
        // Midway through the fade: the picture has to be partly transparent, while under reduce
        // motion it must not be there at all.
        advance(150ms);
        if (reduce) {
            EXPECT_FALSE(offerOpacity());
        } else {
            ASSERT_TRUE(offerOpacity());
            EXPECT_GT(*offerOpacity(), 0);
            EXPECT_LT(*offerOpacity(), 1);
        }
        // Long enough for the fade to end, after which the picture itself has to be gone or
        // hidden, not merely transparent.
        advance(2s);
        EXPECT_FALSE(offerOpacity());
        animations.setInstant(true);
    }
}

// The sky keeps thirty frames a second when its ticks run late, and follows reduce motion while shown.
TEST_F(OnboardingWindowTest, TheSkyKeepsItsFrameRateAndFollowsReduceMotion)
{
    auto window = windowPastWelcome();
    OnboardingStageView* sky = stage(*window);
    ASSERT_TRUE(sky->animates());
    // Counts the sky's paint events and returns false, so that they still reach the widget and it
    // is drawn as usual.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    sky->installEventFilter(&counter);
    // The event loop comes round only every 20 ms.
    for (int step = 0; step < 50; ++step)
        advance(20ms);
    EXPECT_GE(counter.paints, 29);
    EXPECT_LE(counter.paints, 31);

    Platform::AppearanceState calm;
    calm.reduceMotion = true;
    // Set before the override is announced, so that a window asking for it on that change already
    // reads the new value.
    reduceMotion = true;
    Platform::Appearance::shared().setOverride(calm);
    EXPECT_FALSE(sky->animates());
    reduceMotion = false;
    // Taking the override away also matters beyond this check: the appearance is shared by the
    // whole process and would otherwise carry over into later tests.
    Platform::Appearance::shared().setOverride(std::nullopt);
    EXPECT_TRUE(sky->animates());
}

// The ring lies inside the capsule: on the accent button it would vanish in the button's own colour.
TEST(OnboardingButtons, FocusRingsStandOutFromTheirFillAndTheWindow)
{
    using BramwickUICore::FocusRingContrast;
    namespace Theme = DodiZavudiUI::OnboardingTheme;
    for (const OnboardingCapsuleButton::Look& look : {OnboardingAccentButton::look(), OnboardingQuietButton::look()}) {
        const QColor ring = OnboardingCapsuleButton::focusRingColor(look);
        // The fill is laid over the window's colour first, because a translucent fill has no
        // contrast of its own: what counts is the colour seen on screen.
        const QColor fill = FocusRingContrast::composite(look.fill, Theme::window());
        // The ring has to reach the minimum against both colours. Passing on the fill alone could
        // still leave it lost against the window, and the other way round.
        EXPECT_GE(FocusRingContrast::ratio(ring, fill), FocusRingContrast::minimum) << fill.name().toStdString();
        EXPECT_GE(FocusRingContrast::ratio(ring, Theme::window()), FocusRingContrast::minimum)
            << fill.name().toStdString();
    }
}

/*
 * Checks which parts the training page draws for the home, sport and workout levels while data
 * loads, arrives or fails, and how retry, Escape, a back swipe, a busy dashboard and hiding act on
 * it. A test moves the store to a level, which sends a request to a fake backend, then answers or
 * fails that request and reads the page again through drawn(). What a store call returns is kept
 * in a local variable while its request is open. Tests that start from a loaded home call
 * openHome() before the page is created.
 */
#include "Dashboard/Training/TrainingTestSupport.h"

#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Training/LoadingLine.h"
#include "DodiZavudiUI/Dashboard/Training/SwipeBackMonitor.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingPage.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutStepControls.h"
#include "Platform/Appearance.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using DodiZavudiUI::TrainingPage;

namespace {

// Builds the answer for one sport's calendar, with a single workout at 07:00 in January 2026. The
// day is padded to two digits, so 5 gives "2026-01-05T07:00". The three texts go in with one arg()
// call, so a percent mark inside one of them is not taken for a placeholder.
QString sportPage(const QString& sport, int day)
{
    return QStringLiteral(R"({"sport":"%1","heatmap":%2,"dayOf":{},"firstByDay":{},"list":[%3]})") .arg(
        sport, TrainingFixtures::heatmap(),
        TrainingFixtures::entry(QStringLiteral("2026-01-%1T07:00").arg(day, 2, 10, QLatin1Char('0')), sport));
}

// One argument fills each %1, so the start, title and key differ from workout to workout and a
// detail can be told from another's.
QString detail(const QString& start)
{
    return QStringLiteral(R"({"start":"%1","title":"Run %1","line":"5 km","extrasKey":"key-%1"})").arg(start);
}

class TrainingPageTest : public UITest::TrainingFixture {
protected:
    // Level views that name what they were made for, so the test reads the page's choice.
    DodiZavudiUI::TrainingLevelViews views()
    {
        DodiZavudiUI::TrainingLevelViews made;
        made.home = [](auto&, const DodiZavudiKit::TrainingHomeView&) { return named(QStringLiteral("home")); };
        made.sportTabs = [](auto&) { return named(QStringLiteral("tabs")); };
        made.sportPage = [](auto&, const DodiZavudiKit::SportCalendarView& calendar) {
            return named(QStringLiteral("sport ") + calendar.sport);
        };
        // The workout view is also made without a detail, and then stands for the loading state
        // itself. That is why a loading workout is drawn as "workout loading" and not as a
        // separate loading line.
        made.workout = [](auto&, const std::optional<DodiZavudiKit::WorkoutSummaryView>& shown) {
            return named(shown ? QStringLiteral("workout ") + shown->start : QStringLiteral("workout loading"));
        };
        return made;
    }
    static QLabel* named(const QString& name)
    {
        auto* label = new QLabel(name);
        // The shared object name lets drawn() pick these labels out from any others on the page.
        label->setObjectName(QStringLiteral("level"));
        return label;
    }

    // Creates the page, so it has to run before drawn() or swipeEnabled(), which use the pointer
    // unchecked.
    void show()
    {
        page = new TrainingPage(*store, views(), &host.window);
        page->resize(host.window.size());
        host.show();
    }

    // What the page draws, top to bottom: "failed", the level view's name, "loading".
    QStringList drawn() const
    {
        QStringList parts;
        // A replaced part leaves the page at once, so what is named here is drawn.
        if (!TestSupport::AccessibleLookup::all(page, store->text(QStringLiteral("macos.error.generic"))).isEmpty())
            parts.append(QStringLiteral("failed"));
        // The parts are looked up kind by kind in this fixed order. A level view left behind by an
        // earlier state would show up as an extra entry.
        for (QLabel* label : page->findChildren<QLabel*>(QStringLiteral("level")))
            parts.append(label->text());
        if (!page->findChildren<DodiZavudiUI::LoadingLine*>().isEmpty())
            parts.append(QStringLiteral("loading"));
        return parts;
    }

    // Whether a back swipe would count now.
    bool swipeEnabled() const { return page->findChild<DodiZavudiUI::SwipeBackMonitor*>()->enabled(); }

    // Fails the open request for this method, as if the connection had been lost.
    void failPending(const QString& method) { Fake::fail(backend.pending(method), std::runtime_error("lost")); }

    UITest::Host host{QSize(700, 500)};
    TrainingPage* page = nullptr;
};

TEST_F(TrainingPageTest, HomeShowsItsAnswerALoadingLineOrOnlyTheFailure)
{
    show(); // on screen, the store loads the home
    EXPECT_EQ(drawn(), QStringList{QStringLiteral("loading")});
    EXPECT_FALSE(page->escapeActive());
    EXPECT_FALSE(swipeEnabled());

    failPending(QStringLiteral("training.home"));
    EXPECT_EQ(drawn(), QStringList{QStringLiteral("failed")});

    // Retries through the store itself; the click on the button has its own test. Once answered,
    // the home stands alone and the failure line is gone.
    auto retrying = training().retry();
    answer(QStringLiteral("training.home"),
                          TrainingFixtures::home({start(18)}, QString(), {QStringLiteral("running")}));
    EXPECT_EQ(drawn(), QStringList{QStringLiteral("home")});
}

TEST_F(TrainingPageTest, ARetryClickRetriesTheStore)
{
    // Set before the page is shown, so that the failure which follows is announced.
    host.environment().set(DodiZavudiUI::DashboardKeys::announcementsArmed, true);
    show();
    failPending(QStringLiteral("training.home"));
    auto* retry = TestSupport::widgetNamed<DodiZavudiUI::DashboardButton>(
        page, store->text(QStringLiteral("macos.action.retry")));
    ASSERT_NE(retry, nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(announcer.announced.contains(store->text(QStringLiteral("macos.error.generic"))));
    // Counted right before the click, so the one request more can only come from the retry.
    const int before = backend.count(QStringLiteral("training.home"));
    retry->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(backend.count(QStringLiteral("training.home")), before + 1);
}

// The sport tabs stay while the page of this sport loads; another sport's page is never shown.
TEST_F(TrainingPageTest, SportShowsOnlyItsOwnReadyPage)
{
    openHome({18, 12});
    show();
    auto going = training().go(Level::sportPage(QStringLiteral("running")));
    EXPECT_EQ(drawn(), (QStringList{QStringLiteral("tabs"), QStringLiteral("loading")}));
    EXPECT_TRUE(page->escapeActive());
    EXPECT_TRUE(swipeEnabled());

    answer(QStringLiteral("chart.sportCalendar"), sportPage(QStringLiteral("running"), 12));
    EXPECT_EQ(drawn(), QStringList{QStringLiteral("sport running")});

    // The page for running was loaded a moment ago; drawing it under cycling would be wrong, so
    // the tabs and the loading line return.
    auto other = training().go(Level::sportPage(QStringLiteral("cycling")));
    EXPECT_EQ(drawn(), (QStringList{QStringLiteral("tabs"), QStringLiteral("loading")}));
    failPending(QStringLiteral("chart.sportCalendar"));
    // The failure replaces the tabs too, not just the loading line.
    EXPECT_EQ(drawn(), QStringList{QStringLiteral("failed")});
}

TEST_F(TrainingPageTest, WorkoutDrawsOnlyItsOwnDetailWithStepControls)
{
    // Three workouts, so that the one opened, the 12th, has a neighbour on each side: it is 2 of 3
    // and can step both ways.
    openHome({18, 12, 5});
    show();
    auto opening = training().openWorkout(start(12), std::nullopt);
    EXPECT_EQ(drawn(), QStringList{QStringLiteral("workout loading")});
    answer(QStringLiteral("chart.workoutDetail"), detail(start(12)));
    EXPECT_EQ(drawn(), QStringList{QStringLiteral("workout ") + start(12)});
    // The page hands the step controls to the level view through its environment, so they are read
    // from the label and not from the page.
    const auto seenControls = DodiZavudiUI::Environment::of(
        page->findChild<QLabel*>(QStringLiteral("level"))).value(DodiZavudiUI::workoutStepControls);
    ASSERT_TRUE(seenControls);
    EXPECT_EQ(seenControls->position, QStringLiteral("2 of 3"));
    EXPECT_TRUE(seenControls->canNewer && seenControls->canOlder);

    auto stepping = training().step(-1); // the old detail stays in the store but is not this workout's
    EXPECT_EQ(drawn(), QStringList{QStringLiteral("workout loading")});
    failPending(QStringLiteral("chart.workoutDetail"));
    EXPECT_EQ(drawn(), QStringList{QStringLiteral("failed")});
}

TEST_F(TrainingPageTest, EscapeGoesUpOnlyWithAParent)
{
    openHome({18});
    show();
    // Home has no level above it, so Escape must change nothing, and the request count of 1 shows
    // that it does not reload the home either.
    QTest::keyClick(&host.window, Qt::Key_Escape);
    EXPECT_EQ(training().level(), Level::home());
    EXPECT_EQ(backend.count(QStringLiteral("training.home")), 1);

    auto opening = training().openWorkout(start(18), std::nullopt);
    QTest::keyClick(&host.window, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(training().level(), Level::home());

    // Back and forth between the levels leaves one claim on the key, which still goes up.
    for (const Level& level :
         {Level::sportPage(QStringLiteral("running")), Level::home(), Level::sportPage(QStringLiteral("running"))}) {
        auto going = training().go(level);
        QCoreApplication::processEvents();
    }
    // The level changes at once, without waiting for the sport's calendar, so the loop can leave
    // its requests unanswered.
    ASSERT_EQ(training().level(), Level::sportPage(QStringLiteral("running")));
    QTest::keyClick(&host.window, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(training().level(), Level::home());
}

// A two-finger swipe to the right goes up a level, unless the user turned swiping between pages off.
TEST_F(TrainingPageTest, ASwipeGoesUpOnlyWhileTheUserAllowsSwiping)
{
    openHome({18});
    show();
    // Sends 10 and then 70 pixels of finger movement to the right, negative because the event is
    // not inverted, to the middle of the 700 by 500 window. The action runs at the end step, and
    // the event loop then gets a turn.
    const auto swipe = [this] {
        const QPoint at(350, 250);
        for (const auto& [phase, dx] : {std::pair{Qt::ScrollBegin, -10}, {Qt::ScrollUpdate, -70}, {Qt::ScrollEnd, 0}}) {
            QWheelEvent event(at, host.window.mapToGlobal(at), QPoint(dx, 0), QPoint(dx * 8, 0), Qt::NoButton,
                              Qt::NoModifier, phase, false);
            QCoreApplication::sendEvent(host.window.windowHandle(), &event);
        }
        QCoreApplication::processEvents();
    };
    Platform::Appearance& appearance = Platform::Appearance::shared();
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "allowed" : "off");
        Platform::AppearanceState state = appearance.state();
        state.swipeBetweenPages = allowed;
        appearance.setOverride(state);
        // Each round starts from the sport page, the only level here with somewhere to go up to.
        // With swiping off the level must still be this one afterwards.
        auto going = training().go(Level::sportPage(QStringLiteral("running")));
        QCoreApplication::processEvents();
        swipe();
        EXPECT_EQ(training().level(), allowed ? Level::home() : Level::sportPage(QStringLiteral("running")));
    }
    // The appearance is shared by the whole process, so an override left in place would reach the
    // tests that run later.
    appearance.setOverride(std::nullopt);
}

// While the dashboard loads: dimmed, clicks and the swipe off, Escape still goes up.
TEST_F(TrainingPageTest, ABusyDashboardLocksThePageButKeepsEscape)
{
    openHome({18});
    show();
    // A workout is opened first so that Escape has a level to go up to while the dashboard is
    // busy.
    auto opening = training().openWorkout(start(18), std::nullopt);
    // Left unanswered until the end of the test, which keeps the store loading through the checks
    // between.
    auto loading = store->load();
    ASSERT_TRUE(store->loading());
    // This attribute keeps mouse events from the page and its children but does not touch the
    // keyboard, so Escape still works.
    EXPECT_TRUE(page->testAttribute(Qt::WA_TransparentForMouseEvents));
    auto* dim = qobject_cast<QGraphicsOpacityEffect*>(page->graphicsEffect());
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->opacity(), 0.5);
    EXPECT_FALSE(swipeEnabled());

    QTest::keyClick(&host.window, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(training().level(), Level::home());

    Fake::answerJSON(backend.last(QStringLiteral("dashboard.view")),
                                  UITest::fixture(QStringLiteral("overview-14.json")));
    EXPECT_FALSE(store->loading());
    EXPECT_FALSE(page->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The effect is removed, not just set back to full opacity.
    EXPECT_EQ(page->graphicsEffect(), nullptr);
}

// The home request is left unanswered: the store's flag follows the page being shown or hidden,
// not its data.
TEST_F(TrainingPageTest, ShowingAndHidingTellTheStore)
{
    show();
    EXPECT_TRUE(training().visible());
    page->hide();
    QCoreApplication::processEvents();
    EXPECT_FALSE(training().visible());
    page->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(training().visible());
}

// A workout card, then the failure line alone once the next workout failed to load.
TEST_F(TrainingPageTest, RendersWorkoutCardAndFailureLightAndDark)
{
    openHome({18, 12, 5});
    auto opening = training().openWorkout(start(12), std::nullopt);
    answer(QStringLiteral("chart.workoutDetail"), detail(start(12)));
    // Keeps both windows alive after the loop, because the second half renders the same pages
    // again in their failed state.
    std::vector<std::unique_ptr<UITest::Host>> hosts;
    for (const bool dark : {false, true}) {
        pin({.dark = dark});
        auto& shown = *hosts.emplace_back(std::make_unique<UITest::Host>(QSize(600, 120)));
        shown.environment().set(DodiZavudiUI::DashboardKeys::surfaceChoice,
                                dark ? DodiZavudiUI::SurfaceChoice::dark : DodiZavudiUI::SurfaceChoice::light);
        (new TrainingPage(*store, views(), &shown.window))->setGeometry(16, 16, 568, 88);
        shown.show();
        EXPECT_TRUE(UITest::saveRenders(shown.window, QStringLiteral("page-workout-%1").arg(dark ? "dark" : "light")));
    }
    // Both pages draw from the same store, so one step and one failure change the two windows
    // together.
    auto stepping = training().step(-1);
    failPending(QStringLiteral("chart.workoutDetail"));
    for (int look = 0; look < 2; ++look) {
        // The loop above ended on dark, so the look is pinned anew for each window: index 0 is the
        // light one and 1 the dark one, in the order they were added.
        pin({.dark = look == 1});
        QCoreApplication::processEvents();
        EXPECT_TRUE(
            UITest::saveRenders(hosts[look]->window, QStringLiteral("page-failed-%1").arg(look ? "dark" : "light")));
    }
}

} // namespace

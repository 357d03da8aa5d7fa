// The chart focus content over the real stores: which main-area state shows, the chart's height and
// brush, tab bars, the workout variant's head and footer, and where a heat-map day goes.
#include "DodiZavudiUITests/Dashboard/Focus/FocusFixtures.h"

#include "DodiZavudiKit/Backends/RPCError.h"
#include "DodiZavudiKit/Foundation/JSONValue.h"

#include "DodiZavudiUI/Components/ChartCardParts.h"
#include "DodiZavudiUI/Components/Dimming.h"
#include "DodiZavudiUI/Dashboard/Charts/SeriesChart.h"
#include "DodiZavudiUI/Dashboard/Focus/ChartFocusContent.h"
#include "DodiZavudiUI/Dashboard/Focus/FocusBrush.h"
#include "DodiZavudiUI/Dashboard/Focus/FocusStatsTable.h"
#include "DodiZavudiUI/Dashboard/Focus/FocusTools.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include <QKeyEvent>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using Shown = ChartFocusContent::Shown;
using Part = ChartFocusContent::Part;
using UITest::oneShownNamed;
using UITest::shownNamed;

namespace {

// Puts the content widget straight into the host window, without the modal around it, over a store
// whose requests the test answers by hand. A test opens a section first and then calls make, so
// the widget starts from whatever state the store is in.
class ChartFocusContentTest : public UITest::FocusFixture {
protected:
    ChartFocusContentTest()
    {
        // Has to come before any make, because card() reads the sections of the loaded view.
        loadDashboard();
        store->focus().onOpenTraining = nullptr; // the workout chart opens here, not in training
    }

    // The window is the parent and deletes the widget in the end. A second make in one test needs
    // the first widget deleted by hand, or both sit in the window and the name lookups may hit the
    // wrong one. The default onClose does nothing but is still a set function, which is what
    // brings the close button.
    ChartFocusContent* make(
        Section section, Part part = Part::whole, std::function<void()> onClose = [] {})
    {
        content = new ChartFocusContent(*store, section, card(section), std::move(onClose), {}, part, &host.window);
        content->resize(1100, 900);
        host.show();
        settle();
        return content;
    }
    // Gives a copy of the dashboard's own chart for the section, or nullopt when the view has
    // none. The content falls back on it for the title while no answer is there.
    std::optional<DodiZavudiKit::ChartSection> card(Section section) const
    {
        for (const auto& entry : store->view()->sections)
            if (const auto* chart = entry.as<DodiZavudiKit::ChartSection>(); chart && chart->id == section)
                return *chart;
        return std::nullopt;
    }

    QString text(const char* key) const { return store->text(QString::fromLatin1(key)); }
    DashboardButton* button(const QString& name) const
    {
        return TestSupport::widgetNamed<DashboardButton>(content, name, QAccessible::Button);
    }
    bool shows(const QString& name) const { return !shownNamed(content, name).isEmpty(); }
    // The chart of the focus answer, named for its title.
    QList<SeriesChart*> charts() const
    {
        return TestSupport::AccessibleLookup::all<SeriesChart>(content, QStringLiteral("Fokus sleep"));
    }

    // Goes before the members of the base fixture, so the widgets are gone while the store they
    // were given still exists.
    UITest::Host host{QSize(1100, 900)};
    ChartFocusContent* content = nullptr;
};

} // namespace

// Takes one widget through a pending request, a failure, a retry and an answer, so it also proves
// that the content follows the store without being built again.
TEST_F(ChartFocusContentTest, TheMainAreaFollowsTheFocusStore)
{
    // No answer is passed, so the request stays pending and the loading state can be seen.
    open(Section::sleep);
    make(Section::sleep);
    EXPECT_EQ(content->shown(), Shown::loading);
    EXPECT_EQ(content->title(), QStringLiteral("T sleep")); // the card's, until the answer
    EXPECT_TRUE(shows(text("health.loading")));
    EXPECT_FALSE(shows(QStringLiteral("Pfeile wechseln")));
    EXPECT_FALSE(shows(QStringLiteral("Fuß a")));

    Fake::fail(last(QStringLiteral("chart.focus")), DodiZavudiKit::RPCError(-3, QStringLiteral("Timeout")));
    settle();
    EXPECT_EQ(content->shown(), Shown::nothing);
    // The error line with its retry link, and nothing in the main area.
    DashboardButton* retry = button(text("macos.action.retry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->isVisibleTo(content));
    EXPECT_FALSE(shows(text("health.loading")));
    EXPECT_TRUE(charts().isEmpty());

    // Sends a new chart.focus request. The last() below must come after it, or it would pick the
    // request that has already failed.
    retry->trigger();
    settle();
    EXPECT_FALSE(retry->controlEnabled()); // while the reload runs
    Fake::answerJSON(last(QStringLiteral("chart.focus")), FocusFixtures::focus(QStringLiteral("sleep")));
    settle();
    EXPECT_EQ(content->shown(), Shown::chartBlock);
    // Asks the same button object as before the reload, so the content has to hide the link and
    // not delete it.
    EXPECT_FALSE(retry->isVisibleTo(content));
    EXPECT_EQ(content->title(), QStringLiteral("Fokus sleep"));
    EXPECT_NE(oneShownNamed<DashboardText>(content, QStringLiteral("Pfeile wechseln")), nullptr) << "the keys hint";
    EXPECT_NE(oneShownNamed(content, QStringLiteral("Fuß a")), nullptr) << "the footer's one item";
    EXPECT_NE(oneShownNamed<DashboardButton>(content, QStringLiteral("Verlauf")), nullptr) << "the tools";
    ASSERT_NE(content->chartColumn(), nullptr);
    EXPECT_NE(content->chartColumn()->stats(), nullptr);
}

TEST_F(ChartFocusContentTest, AZoomableChartIsShorterAndHasTheBrushOverTheWholeTab)
{
    open(Section::sleep, FocusFixtures::focus(QStringLiteral("sleep"), 2, true));
    make(Section::sleep);
    FocusChartColumn* column = content->chartColumn();
    // A zoomable tab gives 22 of its 420 points of height to make room for the brush; the end of
    // this test sees the full 420 again.
    EXPECT_EQ(column->chart()->height(), 398);
    EXPECT_TRUE(column->brush()->isVisibleTo(content));
    // The fixture's default of ten points makes the whole tab first 0, last 9, count 10.
    EXPECT_EQ(column->brush()->current(), FocusRange(0, 9, 10));
    EXPECT_EQ(column->brush()->accessibleName(), QStringLiteral("alle Tage"));

    // The store's window shows in chart and brush; a nudge goes back to the store.
    store->focus().setRange(FocusRange(2, 5, 10));
    settle();
    EXPECT_EQ(column->brush()->current(), FocusRange(2, 5, 10));
    EXPECT_EQ(column->chart()->honouredWindow(), FocusRange(2, 5, 10));
    // One Right moves both ends by one point, from 2..5 to 3..6. There is no settle before the
    // checks, so the write to the store and the brush's update must both happen while the key
    // event is handled.
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(column->brush(), &right);
    EXPECT_EQ(store->focus().range(), FocusRange(3, 6, 10));
    EXPECT_EQ(column->brush()->current(), FocusRange(3, 6, 10));

    auto reload = store->focus().setMode(DodiZavudiKit::ChartFocusMode::cumulative);
    // The cumulative mode asks for a new answer, and this one says the tab is not zoomable.
    Fake::answerJSON(last(QStringLiteral("chart.focus")), FocusFixtures::focus(QStringLiteral("sleep"), 2, false));
    settle();
    // Fetched again, so the checks do not depend on the column surviving the new answer.
    column = content->chartColumn();
    EXPECT_EQ(column->chart()->height(), 420);
    EXPECT_FALSE(column->brush()->isVisibleTo(content));
}

TEST_F(ChartFocusContentTest, ATabBarOnlyForTwoChoicesAndNoCloseButtonWithoutAction)
{
    open(Section::sleep, FocusFixtures::focus(QStringLiteral("sleep"), 1));
    // A null onClose becomes an empty function, and the head then leaves the close button out
    // altogether.
    make(Section::sleep, Part::head, nullptr);
    EXPECT_FALSE(shows(QStringLiteral("Tab a")));
    EXPECT_TRUE(TestSupport::AccessibleLookup::all(content, text("health.focus.close")).isEmpty());
    EXPECT_TRUE(charts().isEmpty()) << "the head part draws no main area";
    delete content;
    open(Section::sleep, FocusFixtures::focus(QStringLiteral("sleep"), 2));
    make(Section::sleep, Part::head);
    EXPECT_TRUE(shows(QStringLiteral("Tab a")));
    DashboardButton* second = button(QStringLiteral("Tab b"));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisibleTo(content));
    EXPECT_NE(TestSupport::widgetNamed<DashboardIconButton>(content, text("health.focus.close")), nullptr);
    // The fixture names its tabs a, b, c by position, so the second button must ask for "b". The
    // request is read without a settle, so it has to go out within trigger().
    second->trigger();
    EXPECT_EQ(last(QStringLiteral("chart.focus"))
                       ->params.ifObject()
                       ->value(QStringLiteral("tab")), DodiZavudiKit::JSONValue(QStringLiteral("b")));
}

TEST_F(ChartFocusContentTest, ALoadWithAnAnswerOnScreenDimsIt)
{
    open(Section::sleep, FocusFixtures::focus(QStringLiteral("sleep")));
    make(Section::sleep);
    ASSERT_EQ(charts().size(), 1);
    SeriesChart* chart = charts().front();
    // The part of the main area around the chart that is drawn dimmed, if any.
    const auto dimmedAround = [&]() -> QWidget* {
        // Climbs from the chart to the innermost dimmed parent and stops before the content
        // itself, so dimming the whole widget, head included, would not count.
        for (QWidget* up = chart; up && up != content; up = up->parentWidget())
            if (isDimmed(up))
                return up;
        return nullptr;
    };
    auto reload = store->focus().reload();
    settle();
    QWidget* dimmed = dimmedAround();
    ASSERT_NE(dimmed, nullptr);
    // The old answer stays readable during the load but takes no clicks, as this attribute keeps
    // mouse events from the widget and its children.
    EXPECT_TRUE(dimmed->testAttribute(Qt::WA_TransparentForMouseEvents));
    Fake::answerJSON(last(QStringLiteral("chart.focus")), FocusFixtures::focus(QStringLiteral("sleep")));
    settle();
    EXPECT_EQ(dimmedAround(), nullptr);
    // The same widget is asked again. Were the attribute left on after the dimming ends, the fresh
    // chart could not be used with the mouse.
    EXPECT_FALSE(dimmed->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(ChartFocusContentTest, TheWorkoutVariantReadsTheDashboardsTabAndOpensPagesFromTheHeatMap)
{
    open(Section::workoutChart, FocusFixtures::workoutFocus());
    make(Section::workoutChart);
    EXPECT_TRUE(content->isWorkout());
    EXPECT_EQ(content->shown(), Shown::workoutPanel);
    // Head meta and footer come from the dashboard's chart, not from the focus answer.
    EXPECT_EQ(content->headTab()->meta, QStringLiteral("Meta Dashboard"));
    // The focus answer's tab would give "Fuß a". The dashboard's tab has the id "minutes", so this
    // text shows which of the two was read.
    EXPECT_EQ(ChartFooter::plainText(content->footer()->first()), QStringLiteral("Fuß minutes"));
    EXPECT_EQ(content->symbol(), QStringLiteral("flame"));
    EXPECT_NE(oneShownNamed<DashboardButton>(content, QStringLiteral("Laufen")), nullptr) << "the sport tabs";
    EXPECT_TRUE(shows(QStringLiteral("Fuß minutes")));
    const QString back = text("health.workouts.back");
    EXPECT_TRUE(TestSupport::AccessibleLookup::all(content, back).isEmpty());

    // A day with a workout opens its page; the dashboard's day stays untouched.
    content->pickHeatDay(QStringLiteral("2025-03-01"));
    settle();
    // The answer's firstByDay maps 2025-03-01 to w1, which is how the content finds a page for the
    // day. 2025-03-09, picked further down, has no entry there.
    EXPECT_TRUE(store->focus().workoutPageOpen());
    EXPECT_EQ(content->shown(), Shown::workoutPage);
    DashboardButton* backButton = button(back);
    ASSERT_NE(backButton, nullptr);
    // The page replaces the footer as well as the panel, and the back button is there only while
    // the page is open.
    EXPECT_FALSE(shows(QStringLiteral("Fuß minutes")));
    backButton->trigger();
    settle();
    EXPECT_EQ(content->shown(), Shown::workoutPanel);

    // A day without one does nothing at all.
    content->pickHeatDay(QStringLiteral("2025-03-09"));
    settle();
    EXPECT_FALSE(store->focus().workoutPageOpen());
    EXPECT_EQ(store->focus().open(), Section::workoutChart);
    // Counts over the whole test, so neither the day with a workout nor the one without has asked
    // for a day brief.
    EXPECT_EQ(backend.count(QStringLiteral("dashboard.dayBrief")), 0);
}

TEST_F(ChartFocusContentTest, WithoutAWorkoutsBlockAHeatMapDayGoesToTheDashboard)
{
    open(Section::sleep, FocusFixtures::focus(QStringLiteral("sleep")));
    make(Section::sleep);
    content->pickHeatDay(QStringLiteral("2025-03-02"));
    settle();
    // The brief is inline, so the focus closes without handing the focus back and the day is selected.
    EXPECT_EQ(store->focus().open(), std::nullopt);
    EXPECT_FALSE(store->focus().returnsFocusOnClose());
    EXPECT_EQ(store->selectedDay(), QStringLiteral("2025-03-02"));
}

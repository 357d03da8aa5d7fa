/*
 * Checks that a workout page keeps its route map, series chart and question about online content
 * in step. Each test builds a view, puts the page on an offscreen host through shown(), and reads
 * the outcome back from the page and its child widgets. Some drive the page further with a map
 * signal, a new view or a changed default. Environment values that differ from the constructor's
 * are set before shown(), since the page is built there.
 */
#include "Dashboard/Workout/WorkoutPageFixtures.h"
#include "UITestSupport.h"

#include "DodiZavudiUI/Dashboard/Workout/OnlineConsentCard.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutRouteMap.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutSeriesChart.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutSummary.h"
#include "Platform/Defaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using DodiZavudiUI::WorkoutSummary;
using namespace WorkoutPageFixtures;
using namespace Qt::StringLiterals;

namespace {

// Members are destroyed in reverse order of declaration, so host goes first. Its environment
// points at defaults, whose file lies in folder; with host declared above them, that pointer would
// dangle during teardown.
class WorkoutSummaryTest : public UITest::DashboardFixture {
protected:
    WorkoutSummaryTest()
    {
        host.environment().set(DodiZavudiUI::userDefaults, &defaults);
        auto prompt = std::make_shared<DodiZavudiUI::OnlineConsentPrompt>();
        prompt->title = u"Load online content?"_s;
        prompt->load = u"Load"_s;
        prompt->skip = u"Not now"_s;
        prompt->answer = [](bool) -> QCoro::Task<bool> { co_return true; };
        host.environment().set(DodiZavudiUI::onlineConsentPrompt, DodiZavudiUI::OnlineConsentPromptRef(prompt));
    }

    WorkoutSummary* shown(const WorkoutSummaryView& view)
    {
        auto* page = new WorkoutSummary(view, false, false, true, nullptr, &host.window);
        page->resize(760, 900);
        host.show();
        return page;
    }

    // Carries both a series and a route, so the page has a chart and a map to link. The start
    // tells workouts apart: two views from "a" count as one workout, "a" and "b" as two.
    static WorkoutSummaryView linked(const QString& start)
    {
        WorkoutSummaryView view = workout(start);
        view.series = series();
        view.route = route();
        return view;
    }

    QTemporaryDir folder;
    Platform::Defaults defaults{folder.filePath(u"defaults.json"_s)};
    static DodiZavudiUI::WorkoutRouteMap* routeMap(const WorkoutSummary* page)
    {
        return UITest::oneOfType<DodiZavudiUI::WorkoutRouteMap>(page);
    }
    static DodiZavudiUI::WorkoutSeriesChart* seriesChart(const WorkoutSummary* page)
    {
        return UITest::oneOfType<DodiZavudiUI::WorkoutSeriesChart>(page);
    }
    static DodiZavudiUI::OnlineConsentCard* consentCard(const WorkoutSummary* page)
    {
        return UITest::oneOfType<DodiZavudiUI::OnlineConsentCard>(page);
    }

    UITest::Host host{QSize(800, 1000)};
};

TEST_F(WorkoutSummaryTest, TheMapMovesTheChartCursorUntilAnotherWorkoutIsShown)
{
    WorkoutSummary* page = shown(linked(u"a"_s));
    ASSERT_TRUE(routeMap(page) && seriesChart(page));
    EXPECT_EQ(page->linkedX(), std::nullopt);

    // The end of the route, ratio 1, clears the cursor, so the last move sets it to 0.25 again and
    // the reload below has a cursor to keep.
    const struct {
        double ratio;
        std::optional<double> x;
    } moves[] = {{0.3, 0.25}, {0, 0.0}, {1, std::nullopt}, {0.5, 0.25}};
    for (const auto& move : moves) {
        Q_EMIT routeMap(page)->ratioChanged(move.ratio);
        EXPECT_EQ(page->linkedX(), move.x) << move.ratio;
        EXPECT_EQ(seriesChart(page)->linkedX(), move.x) << move.ratio;
    }

    // A reload of the same workout keeps the cursor, the map and the chart.
    WorkoutSummaryView reloaded = linked(u"a"_s);
    reloaded.title = u"Morning run (with weather)"_s;
    // Taken before setView, so that equal pointers afterwards prove the map widget was kept and
    // not rebuilt.
    DodiZavudiUI::WorkoutRouteMap* map = routeMap(page);
    page->setView(reloaded);
    EXPECT_EQ(routeMap(page), map);
    EXPECT_EQ(seriesChart(page)->linkedX(), 0.25);

    page->setView(linked(u"b"_s));
    EXPECT_EQ(page->linkedX(), std::nullopt);
    EXPECT_EQ(seriesChart(page)->linkedX(), std::nullopt);
    EXPECT_EQ(routeMap(page)->state().workout, u"b"_s);
}

TEST_F(WorkoutSummaryTest, AnAnswerRemovesThePendingEnvironmentSection)
{
    WorkoutSummaryView view = workout();
    view.extrasKey = u"extras-1"_s;
    view.partTitles = partTitles();
    view.analysis = QList<SportBlock>{note(u"Even splits"_s)};
    WorkoutSummary* page = shown(view);
    ASSERT_TRUE(page->plan().sections);
    EXPECT_EQ(page->plan().sections->size(), 2);
    ASSERT_TRUE(consentCard(page));
    EXPECT_TRUE(consentCard(page)->shows());

    // No events are processed before the next checks, so the page has to follow the changed
    // default synchronously.
    defaults.setBoolean(u"onlineContentAnswered"_s, true);
    ASSERT_TRUE(page->plan().sections);
    EXPECT_EQ(page->plan().sections->size(), 1);
    EXPECT_EQ(page->plan().sections->front().part, DodiZavudiKit::WorkoutPart::parts);
    // oneOfType finds hidden widgets too, so null means the card has left the page, not merely
    // been hidden.
    EXPECT_EQ(consentCard(page), nullptr);
}

TEST_F(WorkoutSummaryTest, WithoutAPromptNoCardAndNoPendingQuestion)
{
    host.environment().set(DodiZavudiUI::onlineConsentPrompt, DodiZavudiUI::OnlineConsentPromptRef());
    WorkoutSummaryView view = workout();
    view.extrasKey = u"extras-1"_s;
    view.route = route();
    WorkoutSummary* page = shown(view);
    EXPECT_FALSE(page->plan().consentPending);
    ASSERT_TRUE(consentCard(page)); // placed, as the page asks; the card keeps itself hidden
    EXPECT_FALSE(consentCard(page)->shows());
}

} // namespace

/*
 * Checks how the workout panel arranges its figures and when it has a footer. A view with a chosen
 * number of figures goes through the fixture's helper, which sets the page viewport, builds the
 * panel at a fixed size and shows the window, and the tests then compare tile geometry. The column
 * rule is also tested directly, without a window. The viewport has to be in the environment before
 * the panel is built, because that measurement and not the panel's own width picks the columns.
 */
#include "UITestSupport.h"

#include "DodiZavudiUI/Components/ChartCardParts.h"
#include "DodiZavudiUI/Components/KpiTile.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutExplore.h"

#include <gtest/gtest.h>

using DodiZavudiUI::KpiTile;
using DodiZavudiUI::WorkoutExplore;
using namespace Qt::StringLiterals;

namespace {

// Labels count from 0 and values from 1, so explore(2) gives Figure 0 with 1 h and Figure 1 with 2
// h. The default empty foot stands for a panel without footnotes.
DodiZavudiKit::WorkoutExploreView explore(int kpis, QList<QString> foot = {})
{
    DodiZavudiKit::WorkoutExploreView view;
    view.meta = u"12 workouts · last 30 days"_s;
    for (int i = 0; i < kpis; ++i)
        view.kpis.append({u"Figure %1"_s.arg(i), u"%1 h"_s.arg(i + 1)});
    view.foot = std::move(foot);
    return view;
}

class WorkoutExploreTest : public UITest::DashboardFixture {
protected:
    WorkoutExplore* shown(const DodiZavudiKit::WorkoutExploreView& view, double viewportWidth)
    {
        host.environment().set(DodiZavudiUI::DashboardKeys::pageViewportSize, QSizeF(viewportWidth, 700));
        // The window is the Qt parent and owns the panel. A second call in one test adds another
        // panel beside the first, so look things up from the returned panel and not from the
        // window.
        auto* made = new WorkoutExplore(view, &host.window);
        made->resize(760, 500);
        host.show();
        return made;
    }
    // The figures, the panel's only tiles.
    static QList<KpiTile*> tiles(WorkoutExplore* panel) { return panel->findChildren<KpiTile*>(); }

    UITest::Host host{QSize(800, 600)};
};

TEST(WorkoutExploreColumnsTest, OneColumnOnlyInAMeasuredNarrowPage)
{
    // 820 is still narrow and 820.5 is not. A viewport of 0 counts as not yet measured and keeps
    // the single row. Without figures the count is still 1, never 0.
    const struct {
        double viewport;
        qint64 kpis;
        qint64 columns;
    } cases[] = {{820, 5, 1}, {820.5, 5, 5}, {0, 5, 5}, {400, 5, 1}, {1200, 0, 1}, {0, 0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(WorkoutExplore::columnCount(c.viewport, c.kpis), c.columns) << c.viewport << " " << c.kpis;
}

TEST_F(WorkoutExploreTest, FiguresStandInOneRowOrStackAsThePageResizes)
{
    WorkoutExplore* panel = shown(explore(5), 1200);
    QList<KpiTile*> row = tiles(panel);
    ASSERT_EQ(row.size(), 5);
    for (KpiTile* tile : row) {
        EXPECT_EQ(tile->y(), row[0]->y());
        EXPECT_NEAR(tile->width(), row[0]->width(), 1);
    }
    EXPECT_FALSE(row[0]->fillsHeight());

    // Only the viewport changes here and the panel is not resized by the test, so the switch to
    // one column must come from the environment.
    host.environment().set(DodiZavudiUI::DashboardKeys::pageViewportSize, QSizeF(700, 700));
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->columns(), 1);
    for (int i = 1; i < row.size(); ++i) {
        EXPECT_EQ(row[i]->x(), row[0]->x());
        EXPECT_GT(row[i]->y(), row[i - 1]->y());
    }
}

// In the panel every tile keeps its natural height: a long value wraps and makes only its own tile taller.
TEST_F(WorkoutExploreTest, ALongValueWrapsInItsOwnTile)
{
    DodiZavudiKit::WorkoutExploreView view = explore(3);
    view.kpis[1].value = u"a figure far too long to stand on one line of a narrow tile"_s;
    WorkoutExplore* panel = shown(view, 1200);
    const QList<KpiTile*> row = tiles(panel);
    ASSERT_EQ(row.size(), 3);
    EXPECT_GT(row[1]->height(), row[0]->height());
    EXPECT_EQ(row[0]->y(), row[1]->y());
}

TEST_F(WorkoutExploreTest, FootnotesOnlyWhenThereAreSome)
{
    EXPECT_EQ(shown(explore(2), 1200)->findChild<DodiZavudiUI::ChartFooter*>(), nullptr);
    // An empty figure list with one note covers the opposite case: the footer appears although
    // there are no tiles.
    WorkoutExplore* noted = shown(explore(0, {u"Indoor rides count without distance."_s}), 1200);
    auto* footer = noted->findChild<DodiZavudiUI::ChartFooter*>();
    ASSERT_TRUE(footer);
    ASSERT_EQ(footer->items().size(), 1);
    EXPECT_EQ(DodiZavudiUI::ChartFooter::plainText(footer->items()[0]), u"Indoor rides count without distance."_s);
    EXPECT_EQ(noted->columns(), 1);
    EXPECT_TRUE(tiles(noted).isEmpty());
}

} // namespace

// The workout series chart: which samples it plots, which one the pointer or the linked position picks,
// its dots, its thinned labels and its tooltip.
#include "DodiZavudiUITests/UITestSupport.h"

#include "BramwickUICore/Text/CSSFont.h"
#include "DodiZavudiUI/Dashboard/Workout/WorkoutSeriesChart.h"

#include <QFontMetricsF>
#include <QLayout>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

using namespace DodiZavudiUI;
using DodiZavudiKit::WorkoutSeriesView;
using PlotPoint = WorkoutSeriesChart::PlotPoint;

namespace {

constexpr auto none = std::nullopt;

// The key doubles as the line's display name. The default colour is one that parses, so a muted
// dot in a test comes from a colour chosen to fail.
WorkoutSeriesView::Line line(QString key, QList<std::optional<double>> values, bool connectNulls = false,
                             QString color = QStringLiteral("#ff0000"))
{
    return {key, key, std::move(color), std::move(values), connectNulls};
}

// Every point gets the same single tooltip row and a label made from its x, such as t0.5. A test
// that needs a point without rows clears them itself.
WorkoutSeriesView viewAt(const QList<double>& xs, QList<WorkoutSeriesView::Line> lines = {})
{
    WorkoutSeriesView view;
    view.title = QStringLiteral("Course");
    for (const double x : xs)
        view.points.append(
            {x,
             QStringLiteral("t%1").arg(x),
                            {{QStringLiteral("Heart rate"), QStringLiteral("#d9475a"), QStringLiteral("140 bpm")}}});
    view.lines = std::move(lines);
    return view;
}

double measured(const QString& text)
{
    // Expected label positions are built from the font at hand, rounded up to whole points,
    // instead of fixed numbers that would differ between machines.
    return std::ceil(QFontMetricsF(BramwickUICore::systemFont(11, QFont::Normal)).horizontalAdvance(text));
}

class WorkoutSeriesChartTest : public UITest::DashboardFixture {
protected:
    // The chart laid out 316 points wide, so its plot is 300 wide.
    WorkoutSeriesChart* chart(const WorkoutSeriesView& view)
    {
        // The plot is 16 points narrower than the chart, 8 on either side, so 316 gives the round
        // 300 used in the sums below.
        auto* made = new WorkoutSeriesChart(view, &host.window);
        made->setGeometry(0, 0, 316, made->sizeHint().height());
        host.show();
        made->layout()->activate();
        return made;
    }

    UITest::Host host{QSize(316, 320)};
};

} // namespace

TEST(WorkoutSeriesPlotTest, PlotPointsBreakAtGapsUnlessConnected)
{
    // The third number of a plot point says which unbroken piece it belongs to. With a gap at 0.25
    // the points after it move to piece 1, unless the line connects over gaps; then all stay in
    // piece 0. The missing value itself gives no point.
    const QList<double> xs{0, 0.25, 0.5, 0.75};
    struct Case {
        QList<std::optional<double>> values;
        bool connectNulls;
        QList<PlotPoint> expected;
    };
    const Case cases[] = {
        {{0.1, none, 0.3, 0.4}, false, {{0, 0.1, 0}, {0.5, 0.3, 1}, {0.75, 0.4, 1}}},
        {{0.1, none, 0.3, 0.4}, true, {{0, 0.1, 0}, {0.5, 0.3, 0}, {0.75, 0.4, 0}}},
        // Values beyond the last point are ignored.
        {{0.1, 0.2, 0.3, 0.4, 0.5, 0.6}, false, {{0, 0.1, 0}, {0.25, 0.2, 0}, {0.5, 0.3, 0}, {0.75, 0.4, 0}}},
        {{none, none}, false, {}},
        {{}, true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorkoutSeriesChart::plotPoints(line(QStringLiteral("hr"), c.values, c.connectNulls), xs), c.expected)
                  << c.values.size() << " connect " << c.connectNulls;
    // Values without any x positions give no points, as there is nowhere to put them.
    EXPECT_TRUE(WorkoutSeriesChart::plotPoints(line(QStringLiteral("hr"), {0.1, 0.2}), {}).isEmpty());
}

TEST(WorkoutSeriesPlotTest, PointerFindsSamplesOnlyInsideThePlot)
{
    // At a width of 300 the plot spans x 8 to 308 and y 6 to 188, with the edges included. The
    // pointer takes the nearest sample: x 158 is (158 - 8) / 300 = 0.5, which is index 1. A plot
    // width of 0 is turned away, so nothing is divided by it.
    const QList<double> xs{0, 0.5, 1};
    struct Case {
        QPointF at;
        double plotWidth;
        std::optional<qint64> expected;
    };
    const Case cases[] = {
        {{8, 6}, 300, 0},        {{308, 188}, 300, 2},      {{7.9, 100}, 300, none},
        {{100, 5.9}, 300, none}, {{308.1, 100}, 300, none}, {{150, 188.1}, 300, none}, // the tick row does not count
        {{150, 210}, 300, none}, {{158, 100}, 300, 1},      {{100, 100}, 0, none},     // before the first layout
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorkoutSeriesChart::index(c.at, c.plotWidth, xs), c.expected) << c.at.x() << "," << c.at.y();
    EXPECT_EQ(WorkoutSeriesChart::index({100, 100}, 300, {}), none);
}

TEST(WorkoutSeriesPlotTest, CursorPrefersThePointerThenTheLinkedPosition)
{
    const QList<double> xs{0, 0.2, 0.4, 1};
    // The hovered index wins even though the linked position 0.2 would pick sample 1.
    EXPECT_EQ(WorkoutSeriesChart::cursorIndex(3, 0.2, xs), 3);
    EXPECT_EQ(WorkoutSeriesChart::cursorIndex(none, 0.3, xs), 1); // a tie between 0.2 and 0.4 takes 0.2
    // 0.31 is 0.09 from 0.4 and 0.11 from 0.2, so the later sample is taken.
    EXPECT_EQ(WorkoutSeriesChart::cursorIndex(none, 0.31, xs), 2);
    EXPECT_EQ(WorkoutSeriesChart::cursorIndex(none, none, xs), none);
    EXPECT_EQ(WorkoutSeriesChart::cursorIndex(none, 0.5, {}), none);
}

TEST(WorkoutSeriesPlotTest, DotsOnlyForLinesWithAValueAtTheCursor)
{
    const QColor muted(Qt::gray);
    // Each line covers one case at index 1: a plain value, a gap, a list that ends too early, and
    // a value whose colour can't be parsed. Gap and short give no dot, while odd keeps its dot in
    // the muted colour.
    const WorkoutSeriesView view =
        viewAt({0, 0.5, 1},
               {line(QStringLiteral("hr"), {0.1, 0.2, 0.3}),
                     line(QStringLiteral("gap"), {0.1, none, 0.3}),
                          line(QStringLiteral("short"), {0.1}),
                               line(QStringLiteral("odd"), {0.5, 0.6, 0.7}, false, QStringLiteral("tomato-ish"))});
    using Dot = WorkoutSeriesChart::ActiveDot;
    EXPECT_EQ(
        WorkoutSeriesChart::activeDots(view, 1, muted),
        (QList<Dot>{{QStringLiteral("hr"), 0.5, 0.2, QColor(255, 0, 0)}, {QStringLiteral("odd"), 0.5, 0.6, muted}}));
    EXPECT_EQ(WorkoutSeriesChart::activeDots(view, 0, muted).size(), 4);
    // No cursor, an index below 0 and one past the last of the three points are all answered with
    // an empty list.
    for (const std::optional<qint64> cursor :
         {std::optional<qint64>(), std::optional<qint64>(-1), std::optional<qint64>(3)})
        EXPECT_TRUE(WorkoutSeriesChart::activeDots(view, cursor, muted).isEmpty());
    EXPECT_TRUE(WorkoutSeriesChart::activeDots(viewAt({0, 1}), 0, muted).isEmpty());
}

TEST(WorkoutSeriesPlotTest, TicksMeasuredAt11PointsAndThinnedFromTheRight)
{
    WorkoutSeriesView view = viewAt({0, 1});
    view.xTicks = {{0, QStringLiteral("0:00")}, {0.5, QStringLiteral("30:00")}, {1, QStringLiteral("1:00:00")}};
    // A label centred on the right edge would stick out by half its width, so the last one is
    // pulled in until it ends at 300. That moves its centre to 300 minus half its width.
    const double last = measured(QStringLiteral("1:00:00"));
    // The middle label fits left of the last one with the 32-point gap; the first would start before 0.
    ASSERT_LT(150 + measured(QStringLiteral("30:00")) / 2, 300 - last - 32);
    EXPECT_EQ(WorkoutSeriesChart::ticks(view, 300),
              (QList<WorkoutSeriesChart::TickLabel>{{1, 150}, {2, 300 - last / 2}}));

    // Crowded labels: whatever is kept stays inside the plot and 32 points apart.
    for (int i = 0; i <= 10; ++i)
        view.xTicks.append({i / 10.0, QStringLiteral("%1:00").arg(i * 6)});
    // The eleven labels are added to the three from above, so some share a position. Kept labels
    // carry their index in this whole list, which is how their texts are found again.
    const auto kept = WorkoutSeriesChart::ticks(view, 200);
    ASSERT_FALSE(kept.isEmpty());
    for (qsizetype i = 0; i < kept.size(); ++i) {
        const double half = measured(view.xTicks[kept[i].index].text) / 2;
        EXPECT_GE(kept[i].centre - half, 0);
        EXPECT_LE(kept[i].centre + half, 200);
        if (i + 1 < kept.size()) {
            // The right edge of a label plus 32 points must not pass the left edge of the next one
            // kept.
            EXPECT_LE(kept[i].centre + half + 32,
                      kept[i + 1].centre - measured(view.xTicks[kept[i + 1].index].text) / 2);
        }
    }
    // Before the first layout every centre is 0, so only a pulled-in last label could show; it cannot.
    EXPECT_TRUE(WorkoutSeriesChart::ticks(view, 0).isEmpty());
}

TEST_F(WorkoutSeriesChartTest, HoverTakesOverFromTheLinkedPositionAndGivesItBack)
{
    WorkoutSeriesChart* made =
        chart(viewAt({0, 0.25, 0.5, 0.75, 1}, {line(QStringLiteral("hr"), {0.1, 0.2, 0.3, 0.4, 0.5})}));
    ASSERT_EQ(made->plotWidth(), 300);
    QSignalSpy linked(made, &WorkoutSeriesChart::linkedXChanged);
    // Setting the same position twice must report once only; otherwise two views that pass the
    // position to each other would keep answering.
    made->setLinkedX(0.5);
    made->setLinkedX(0.5);
    EXPECT_EQ(linked.count(), 1);
    EXPECT_EQ(made->cursorIndex(), 2);
    EXPECT_EQ(made->activeDots().size(), 1);
    EXPECT_EQ(made->tooltipRect(), std::nullopt) << "no tooltip for a linked position";

    QWidget* area = made->chartArea();
    // x is 8 + 75 = 83, exactly on the sample at 0.25, so index 1 replaces the linked index 2.
    UITest::move(area, {8 + 0.25 * 300, 50});
    EXPECT_EQ(made->cursorIndex(), 1);
    ASSERT_TRUE(made->tooltipRect());
    // Beside the hovered sample, 10 points right of it and 10 below the pointer.
    EXPECT_EQ(made->tooltipRect()->topLeft(), QPointF(8 + 75 + 10, 60));
    UITest::move(area, {8 + 0.25 * 300, 90});
    EXPECT_EQ(made->tooltipRect()->top(), 100) << "the tooltip follows the pointer vertically";
    EXPECT_EQ(linked.count(), 1) << "hovering reports nothing";

    // Near the right edge it goes to the left of the sample.
    UITest::move(area, {308, 50});
    ASSERT_TRUE(made->tooltipRect());
    EXPECT_EQ(made->tooltipRect()->right(), 308 - 10);

    // y 200 is below the plot's end at 188, so the hover ends although the pointer is still over
    // the chart area, and the linked sample 2 shows again.
    UITest::move(area, {150, 200}); // the tick row
    EXPECT_EQ(made->hoverIndex(), none);
    EXPECT_EQ(made->cursorIndex(), 2);
    // The pointer goes back onto sample 0 first, so that leaving has a hover to end.
    UITest::move(area, {8, 50});
    UITest::leave(area);
    EXPECT_EQ(made->cursorIndex(), 2);
    EXPECT_EQ(made->tooltipRect(), std::nullopt);
}

TEST_F(WorkoutSeriesChartTest, SampleWithoutRowsShowsTheCursorButNoTooltip)
{
    WorkoutSeriesView view = viewAt({0, 1}, {line(QStringLiteral("hr"), {0.4, 0.6})});
    // Only the first sample loses its rows. x 10 is nearest to it, and the line has a value there,
    // so cursor and dot remain while the tooltip has nothing to list.
    view.points[0].rows.clear();
    WorkoutSeriesChart* made = chart(view);
    UITest::move(made->chartArea(), {10, 100});
    EXPECT_EQ(made->cursorIndex(), 0);
    EXPECT_EQ(made->activeDots().size(), 1);
    EXPECT_EQ(made->tooltipRect(), std::nullopt);
}

TEST_F(WorkoutSeriesChartTest, NoPointsNoCursorNoHover)
{
    // The line has values but the view has no points, so neither the linked position nor the
    // pointer has a sample to pick.
    WorkoutSeriesChart* made = chart(viewAt({}, {line(QStringLiteral("hr"), {0.4, 0.6})}));
    made->setLinkedX(0.5);
    UITest::move(made->chartArea(), {100, 100});
    EXPECT_EQ(made->hoverIndex(), none);
    EXPECT_EQ(made->cursorIndex(), none);
    EXPECT_TRUE(made->activeDots().isEmpty());
    EXPECT_EQ(made->tooltipRect(), std::nullopt);
}

TEST_F(WorkoutSeriesChartTest, ANewViewDropsAHoverBeyondItsPoints)
{
    WorkoutSeriesChart* made = chart(viewAt({0, 0.5, 1}, {line(QStringLiteral("hr"), {0.1, 0.2, 0.3})}));
    UITest::move(made->chartArea(), {308, 100});
    ASSERT_EQ(made->hoverIndex(), 2);
    // Index 2 doesn't exist among the two new points. The hover is dropped rather than moved to
    // the new last sample, although the pointer hasn't left.
    made->setView(viewAt({0, 1}, {line(QStringLiteral("hr"), {0.1, 0.2})}));
    EXPECT_EQ(made->hoverIndex(), none);
    EXPECT_EQ(made->tooltipRect(), std::nullopt);
}

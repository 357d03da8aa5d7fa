// The sport block views: chart scales and tips, scatter hits, table columns, grade slice colours, and
// the block layout's rows, reserved pills and choices.
#include "DodiZavudiUITests/UITestSupport.h"

#include "DodiZavudiKit/Foundation/JSONValue.h"
#include "DodiZavudiUI/Components/ChartCardParts.h"
#include "DodiZavudiUI/Dashboard/Sport/GradeProfile.h"
#include "DodiZavudiUI/Dashboard/Sport/SportBlocks.h"
#include "DodiZavudiUI/Dashboard/Sport/SportChart.h"
#include "DodiZavudiUI/Dashboard/Sport/SportScatter.h"
#include "DodiZavudiUI/Dashboard/Sport/SportTable.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "Platform/Pasteboard.h"

#include <QTest>

#include <QAccessible>
#include <QHeaderView>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using DodiZavudiKit::SportBlock;

namespace {

SportBlock block(const char* json) { return SportBlock::decode(DodiZavudiKit::JSONValue::parse(json)); }

// The result of as<T>() is dereferenced without a check, so the "kind" in the JSON must be the one
// that belongs to T.
template <class T> T payload(const char* json) { return *block(json).as<T>(); }

// Handling one event can post further ones, such as a new layout after a resize, so a single turn
// may not be enough.
void settle()
{
    for (int turn = 0; turn < 6; ++turn)
        QCoreApplication::processEvents();
}

class SportBlockViewsTest : public UITest::DashboardFixture {
protected:
    // setParent hides a widget, so the show has to follow it. The host window owns the widget from
    // here on, and the events are worked off before the test reads any sizes.
    template <class W> W* shown(W* widget, QSize size)
    {
        widget->setParent(&host.window);
        widget->resize(size);
        widget->show();
        host.show();
        settle();
        return widget;
    }
    // The chart's plot, which stays out of the accessibility tree.
    static SportChartArea* areaOf(QWidget* chart) { return chart->findChild<SportChartArea*>(); }
    // The list's own stack, around the stacks of its sections.
    static SportBlockStack* stackOf(QWidget* list)
    {
        return list->findChild<SportBlockStack*>(QString(), Qt::FindDirectChildrenOnly);
    }
    UITest::Host host{QSize(1000, 800)};
};

// Category b has no value and a tip without rows; c has a value but no entry in "tips". The tip
// test relies on both, so changes to these lists change what it covers.
const char* lineChart = R"({"kind":"chart","chart":{"height":138,"labels":["a","b","c"],
    "series":[{"key":"l","name":"L","color":"#f00","kind":"line","axis":"line","values":[0.1,null,0.9]}],
    "tips":[{"date":"A","rows":[{"name":"L","color":"#f00","text":"1"}]},{"date":"B","rows":[]}],"legend":[]}})";

const char* barChart = R"({"kind":"chart","chart":{"height":138,"labels":["a","b","c","d"],
    "series":[{"key":"b","name":"B","color":"#0f0","kind":"bar","axis":"bar","values":[0.5,0.5,0.5,0.5],"stacked":true}],
    "tips":[],"legend":[]}})";

TEST_F(SportBlockViewsTest, ChartScalesPlaceCategoriesAndPickTheHovered)
{
    auto* line = areaOf(shown(new SportChart(payload<DodiZavudiKit::SportChartView>(lineChart)), QSize(216, 138)));
    // The plot is 216 less a margin of 8 on either side. Pointer positions below are in the
    // chart's coordinates, hence the 8 added to them.
    ASSERT_DOUBLE_EQ(line->plotWidth(), 200);
    // Point scale: the ends of the plot; a pointer picks the nearest category.
    EXPECT_DOUBLE_EQ(line->x(0, 200), 0);
    EXPECT_DOUBLE_EQ(line->x(2, 200), 200);
    // The three categories lie at 0, 100 and 200 of the plot, so the border between the first two
    // is at 50: 49 still belongs to a and 51 to b.
    EXPECT_EQ(line->index({8 + 49, 50}), 0);
    EXPECT_EQ(line->index({8 + 51, 50}), 1);
    EXPECT_EQ(line->index({7, 50}), std::nullopt);         // left of the plot
    EXPECT_EQ(line->index({100, 138 - 31}), std::nullopt); // in the tick row

    auto* bars = areaOf(shown(new SportChart(payload<DodiZavudiKit::SportChartView>(barChart)), QSize(216, 138)));
    // Band scale: centres of equal slots; the whole slot belongs to its category.
    ASSERT_DOUBLE_EQ(bars->plotWidth(), 200);
    // Four slots share 200, so each is 50 wide and the first centre is at 25.
    EXPECT_DOUBLE_EQ(bars->x(0, 200), 25);
    EXPECT_EQ(bars->index({8 + 49.9, 50}), 0);
    // A slot includes its left edge, so 50 already belongs to the second category.
    EXPECT_EQ(bars->index({8 + 50, 50}), 1);
    // The right edge of the plot would divide to slot 4, one past the end; it counts as the last
    // category instead.
    EXPECT_EQ(bars->index({8 + 200, 50}), 3);
}

TEST_F(SportBlockViewsTest, ChartTipOnlyForACategoryWithRows)
{
    SportChartArea* area =
        areaOf(shown(new SportChart(payload<DodiZavudiKit::SportChartView>(lineChart)), QSize(216, 138)));
    // Less the margin of 8 this is 2 on the plot, next to category a at 0.
    QTest::mouseMove(area, QPoint(10, 40));
    EXPECT_EQ(area->hoverIndex(), 0);
    EXPECT_NE(area->tooltip(), nullptr);
    QTest::mouseMove(area, QPoint(108, 40)); // category b: a tip without rows
    EXPECT_EQ(area->hoverIndex(), 1);
    EXPECT_EQ(area->tooltip(), nullptr);
    // 192 on the plot is nearest to c at 200. The index is found although the list of tips ends
    // before it.
    QTest::mouseMove(area, QPoint(200, 40)); // c: no tip at all
    EXPECT_EQ(area->hoverIndex(), 2);
    EXPECT_EQ(area->tooltip(), nullptr);
}

TEST_F(SportBlockViewsTest, ChartTickLabelsThinToFit)
{
    auto view = payload<DodiZavudiKit::SportChartView>(barChart);
    // Long labels make the room matter: the narrow chart leaves 120 for four of them, the wide one
    // 800.
    view.labels = {QStringLiteral("Monday 1"), QStringLiteral("Monday 2"), QStringLiteral("Monday 3"),
                                                                                          QStringLiteral("Monday 4")};
    SportChartArea* narrow = areaOf(shown(new SportChart(view), QSize(136, 138)));
    SportChartArea* wide = areaOf(shown(new SportChart(view), QSize(816, 138)));
    // Kept from the right: the last label always, the others only with room to spare.
    ASSERT_FALSE(narrow->ticks().isEmpty());
    // A tick is a pair that begins with the index of its category, so 3 is the last label.
    EXPECT_EQ(narrow->ticks().last().first, 3);
    EXPECT_LT(narrow->ticks().size(), 4);
    EXPECT_EQ(wide->ticks().size(), 4);
}

TEST_F(SportBlockViewsTest, ScatterHitsTheNearestDotWithinItsRadiusEarlierOnTies)
{
    auto view = payload<DodiZavudiKit::SportScatterView>(R"({"kind":"scatter","chart":{"height":138,"color":"#00f",
        "points":[{"x":0.5,"y":0.5},{"x":0.5,"y":0.5},{"x":1,"y":1}],"xTicks":[],"yTicks":[],
        "tips":[{"date":"first","rows":[{"name":"n"}]},{"date":"second","rows":[]}]}})");
    auto* scatter = shown(new SportScatter(view, QStringLiteral("Pace")), QSize(260, 138));
    // Plot: x 52, y 6, 200 × 100; the shared point sits at (152, 56).
    scatter->hoverAt({152 + 3, 56});
    // The first two dots share one place. Picking the second would show twice, in the index and in
    // the tooltip, because its tip has no rows.
    EXPECT_EQ(scatter->hoverIndex(), 0);
    EXPECT_NE(scatter->tooltip(), nullptr);
    scatter->hoverAt({152 + 3.5, 56}); // just beyond the dot's radius
    EXPECT_EQ(scatter->hoverIndex(), std::nullopt);
    // Values grow upwards, so the dot at (1, 1) lies in the top right corner of the plot, at (252,
    // 6).
    scatter->hoverAt({252, 6}); // the third point has no tip
    EXPECT_EQ(scatter->hoverIndex(), 2);
    EXPECT_EQ(scatter->tooltip(), nullptr);
    EXPECT_EQ(scatter->accessibleName(), QStringLiteral("Pace"));
}

TEST_F(SportBlockViewsTest, TableColumnsKeepTheirContentWidthUnlessTheyMustShrinkOrFill)
{
    const auto table = payload<SportBlock::Table>(R"({"kind":"table","head":["Month","Count"],
        "rows":[["Jan","12"],["Feb","-3"]],"highlight":1,"highlightLabel":"Record"})");
    auto* plain = shown(new SportTable(table), QSize(900, 100));
    // With room to spare the columns do not grow; these widths are the measure for the other
    // cases.
    const QList<double> natural = plain->columnWidths(900);
    ASSERT_EQ(natural.size(), 2);
    const double sum = natural[0] + natural[1];
    EXPECT_LT(sum, 900);
    // Half the room makes both columns shrink by the same factor. Widths of 60 and 40 would become
    // 30 and 20, so the ratio stays as it was.
    const QList<double> narrow = plain->columnWidths(sum / 2);
    EXPECT_NEAR(narrow[0] + narrow[1], sum / 2, 1e-9);
    EXPECT_NEAR(narrow[0] / narrow[1], natural[0] / natural[1], 1e-9);

    auto* filled = new SportTable(table);
    auto* pair = new QWidget;
    // The setting is put on the parent and not on the table, so this also checks that the table
    // takes it from the widget around it. It is in place before the table moves in and is shown.
    Environment::install(pair).set(sportTableFills, true);
    filled->setParent(pair);
    shown(pair, QSize(900, 100));
    const QList<double> stretched = filled->columnWidths(900);
    EXPECT_NEAR(stretched[0] + stretched[1], 900, 1e-9);

    // The head line, then the body rows with the record; assistive technology reads a table of
    // cells under their heads, the record row described by its label.
    EXPECT_FALSE(plain->isRecord(0));
    // "highlight" counts the body rows from 0, without the head, so 1 is the row of February.
    EXPECT_TRUE(plain->isRecord(1));
    EXPECT_TRUE(plain->isTrailing(1)) << "12 and -3 are numbers";
    EXPECT_EQ(plain->horizontalHeader()->height(), SportTable::lineHeight(*table.head, true, natural));
    // The height the table asks for is the sum of its lines, with nothing left over below the last
    // row.
    EXPECT_EQ(plain->horizontalHeader()->height() + plain->rowHeight(0) + plain->rowHeight(1),
              plain->heightForWidth(900));
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(plain);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::Table);
    QAccessibleTableInterface* cells = read->tableInterface();
    ASSERT_NE(cells, nullptr);
    // The head is not among the rows here; it is reached through the header cells of a column.
    ASSERT_EQ(cells->rowCount(), 2);
    ASSERT_EQ(cells->columnCount(), 2);
    EXPECT_EQ(cells->cellAt(0, 0)->text(QAccessible::Name), table.rows[0][0]);
    EXPECT_EQ(cells->cellAt(0, 1)->text(QAccessible::Name), table.rows[0][1]);
    EXPECT_EQ(cells->columnDescription(1), table.head->at(1));
    ASSERT_EQ(cells->cellAt(0, 1)->tableCellInterface()->columnHeaderCells().size(), 1);
    EXPECT_EQ(cells->cellAt(0, 1)->tableCellInterface()->columnHeaderCells().first()->text(QAccessible::Name),
              table.head->at(1));
    EXPECT_EQ(cells->cellAt(1, 0)->text(QAccessible::Description), QStringLiteral("Record"));
    EXPECT_EQ(cells->cellAt(0, 0)->text(QAccessible::Description), QString());
    const QRect second = cells->cellAt(1, 1)->rect();
    // visualRect gives viewport coordinates and the accessible cell gives screen coordinates, so
    // the former is mapped first. The centre is compared because the two rectangles need not be
    // equal to the pixel.
    const QRect line = plain->visualRect(plain->model()->index(1, 1));
    EXPECT_TRUE(QRect(plain->viewport()->mapToGlobal(line.topLeft()), line.size()).contains(second.center()));
}

// One focus stop: the arrows move the cell cursor, Ctrl+C copies the cell under it.
TEST_F(SportBlockViewsTest, TableCellsAreReachedByArrowsAndCopied)
{
    const auto table = payload<SportBlock::Table>(R"({"kind":"table","head":["Split","Pace"],
        "rows":[["1 km","5:10 /km"],["2 km","5:02 /km"]]})");
    auto* view = shown(new SportTable(table), QSize(400, 100));
    // Tab must leave the table instead of stepping through its cells, or the table would not be a
    // single stop.
    EXPECT_FALSE(view->tabKeyNavigation());
    view->setFocus(Qt::TabFocusReason);
    KitTest::key(view, Qt::Key_Down);
    KitTest::key(view, Qt::Key_Right);
    // One step down and one to the right end at (1, 1), so taking the focus has already put the
    // cursor on the first cell.
    EXPECT_EQ(view->currentIndex(), view->model()->index(1, 1));
    KitTest::key(view, Qt::Key_C, false, Qt::ControlModifier);
    EXPECT_EQ(Platform::Pasteboard::general().text(), QStringLiteral("5:02 /km"));
}

TEST_F(SportBlockViewsTest, GradeSlicesTakeTheColourOfTheirRightHandBand)
{
    const auto profile = payload<DodiZavudiKit::GradeProfileView>(R"({"kind":"gradeProfile","profile":{
        "points":[{"x":0,"y":0,"band":0},{"x":0.5,"y":0.5,"band":1},{"x":1,"y":0.2,"band":5}],
        "colors":["#ff0000","#0000ff"],"legend":[],"start":"0","end":"5 km","low":"10 m","high":"80 m"}})");
    const QColor fallback(1, 2, 3);
    // Slice 1 runs from point 0 to point 1 and takes band 1 of the right-hand point, the second
    // colour. Slice 2 ends at band 5, but there are just two colours.
    EXPECT_EQ(GradeProfile::sliceColor(profile, 1, fallback), QColor(0, 0, 255));
    EXPECT_EQ(GradeProfile::sliceColor(profile, 2, fallback), fallback); // band beyond the colours
    // The margins are larger than the given 40 × 20. The plot keeps its origin and gets a size of
    // zero, not a negative one.
    EXPECT_EQ(GradeProfile::plot(QSizeF(40, 20)), QRectF(44, 6, 0, 0));
}

// Two compact sections, the second opening with pills.
const char* pairedSections = R"([
  {"kind":"section","title":"Left","body":[{"kind":"kpis","items":[{"label":"a","value":"1"}]}]},
  {"kind":"section","title":"Right","body":[{"kind":"choice","id":"measure","label":"Measure","initial":"time",
    "options":[{"id":"time","label":"Time"},{"id":"distance","label":"Distance"}],
    "variants":{"time":[{"kind":"line","text":"by time"}],"distance":[{"kind":"line","text":"by distance"}]}}]}])";

// The JSON must be an array, since its content is dereferenced without a check. The parsed value
// is a named local so that it lives as long as the loop over its items.
QList<SportBlock> blocks(const char* json)
{
    QList<SportBlock> list;
    const DodiZavudiKit::JSONValue parsed = DodiZavudiKit::JSONValue::parse(json);
    for (const auto& item : *parsed.ifArray())
        list.append(SportBlock::decode(item));
    return list;
}

TEST_F(SportBlockViewsTest, CompactSectionsShareARowFrom820On)
{
    SportChoiceMap choices;
    for (const auto& [width, rows] : {std::pair{820, 1}, std::pair{819, 2}}) {
        auto* view =
            shown(new SportBlocksView(blocks(pairedSections), 0, choices.pick(), choices.select()), QSize(width, 400));
        EXPECT_EQ(stackOf(view)->rows().size(), rows) << width;
        EXPECT_EQ(stackOf(view)->rowWidgets().size(), rows) << width;
        // The list goes before the next width is tried, so the host window does not hold two of
        // them.
        delete view;
    }
}

TEST_F(SportBlockViewsTest, APairReservesThePartnersPillsUnseen)
{
    SportChoiceMap choices;
    auto* view =
        shown(new SportBlocksView(blocks(pairedSections), 0, choices.pick(), choices.select()), QSize(900, 400));
    ASSERT_EQ(stackOf(view)->rows().size(), 1);
    // The left section starts below a hidden copy of the right section's pills.
    QList<SportBlockStack*> inner = stackOf(view)->findChildren<SportBlockStack*>();
    const auto reserved =
        std::find_if(inner.begin(), inner.end(), [](SportBlockStack* s) { return s->hasReservedRow(); });
    ASSERT_NE(reserved, inner.end());
    QWidget* hiddenPills = (*reserved)->rowWidgets().first()->findChild<SportPillsView*>();
    ASSERT_NE(hiddenPills, nullptr);
    // The copy itself is hidden, yet its row below has a height. That keeps the space free, so the
    // content of both sections can start level.
    EXPECT_TRUE(hiddenPills->isHidden());
    EXPECT_GT((*reserved)->rowWidgets().first()->height(), 0);
    EXPECT_EQ(Environment::of(hiddenPills).value(sportTableFills), true);
}

TEST_F(SportBlockViewsTest, APickReachesTheOwnerAndShowsItsVariant)
{
    SportChoiceMap choices;
    // At 600 each section has a row to itself, so the search for the pills does not run into the
    // copy that a shared row reserves.
    auto* view =
        shown(new SportBlocksView(blocks(pairedSections), 0, choices.pick(), choices.select()), QSize(600, 400));
    // The texts of the two variants are the only ones in the JSON that begin with "by ", so the
    // prefix picks out the variant on show.
    const auto texts = [view] {
        QStringList shown;
        for (auto* text : view->findChildren<DashboardText*>())
            if (text->text().startsWith(QStringLiteral("by ")))
                shown.append(text->text());
        return shown;
    };
    EXPECT_EQ(texts(), QStringList{QStringLiteral("by time")});
    ChartTabBar* bar = view->findChild<ChartTabBar*>();
    ASSERT_NE(bar, nullptr);
    bar->capsule(QStringLiteral("distance"))->trigger();
    settle();
    // The pick is stored under the id of the choice, with the id of the option as its value, not
    // with the labels.
    EXPECT_EQ(choices.picks().value(QStringLiteral("measure")), QStringLiteral("distance"));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("by distance")});
    // The bar is looked up afresh, so the check does not depend on the one from before the pick
    // still being there.
    EXPECT_EQ(view->findChild<ChartTabBar*>()->selected(), QStringLiteral("distance"));
}

} // namespace

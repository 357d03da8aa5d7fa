// The workout heat map: cell side and the half-point fit, hits on cells not gaps, clicks, the arrow
// cursor at its edges, the tip through a held scroll, and the cell cache that hover leaves alone.
#include "Dashboard/Training/TrainingTestSupport.h"

#include "DodiZavudiUI/Components/FloatingTips.h"
#include "DodiZavudiUI/Dashboard/Training/WorkoutHeatmap.h"

#include <QAccessible>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

using namespace DodiZavudiUI;
using namespace std::chrono_literals;
using DodiZavudiKit::HeatmapCell;
using DodiZavudiKit::HeatmapPosition;

namespace {

// Weeks of seven days; days before `firstInRange` (counted over all cells) lie outside the period.
DodiZavudiKit::HeatmapWeeks weeks(int count, int firstInRange = 0, int shortLast = 7)
{
    DodiZavudiKit::HeatmapWeeks all;
    int n = 0;
    for (int w = 0; w < count; ++w) {
        QList<std::optional<HeatmapCell>> week;
        for (int d = 0; d < (w == count - 1 ? shortLast : 7); ++d, ++n) {
            const QString day = QStringLiteral("day-%1").arg(n);
            week.append(HeatmapCell{day, n % 5, n >= firstInRange, day, {QStringLiteral("30 min")}, day});
        }
        all.append(week);
    }
    return all;
}

DodiZavudiKit::HeatmapView view()
{
    DodiZavudiKit::HeatmapView heatmap;
    heatmap.tone = QStringLiteral("orange");
    heatmap.weekdayLabels = {
        QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"), QStringLiteral("Thu"),
                                                                                            QStringLiteral("Fri"), QStringLiteral("Sat"), QStringLiteral("Sun")};
    return heatmap;
}

class WorkoutHeatmapTest : public UITest::DashboardFixture {
protected:
    WorkoutHeatmap* make(DodiZavudiKit::HeatmapWeeks grid, int width = 600, std::optional<QString> selected = {})
    {
        auto* heatmap = new WorkoutHeatmap(
            view(), std::move(grid), std::move(selected), [this](const QString& day) { picked.append(day); },
            &host.window);
        heatmap->resize(width, heatmap->sizeHint().height());
        heatmap->show();
        host.show();
        QCoreApplication::processEvents();
        return heatmap;
    }
    static void key(WorkoutHeatmap* heatmap, Qt::Key key, bool* accepted = nullptr)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(heatmap, &press);
        if (accepted)
            *accepted = press.isAccepted();
    }

    UITest::Host host{QSize(900, 400)};
    QStringList picked;
};

TEST(WorkoutHeatmapGeometry, CellsGrowToFillTheAreaBeyondHalfAPoint)
{
    // 10 weeks of 11 with 3 between take 137, plus 2 at each side.
    EXPECT_DOUBLE_EQ(WorkoutHeatmap::cellSide(141, 10), 11);
    EXPECT_TRUE(WorkoutHeatmap::fits(141, 11, 10));
    EXPECT_TRUE(WorkoutHeatmap::fits(140.5, 11, 10));
    EXPECT_FALSE(WorkoutHeatmap::fits(140.4, 11, 10));
    EXPECT_DOUBLE_EQ(WorkoutHeatmap::cellSide(151, 10), (147 - 27) / 10.0);
    EXPECT_DOUBLE_EQ(WorkoutHeatmap::cellSide(500, 0), 11);
}

TEST(WorkoutHeatmapGeometry, PointsOnCellsHitGapsAndEmptySlotsDoNot)
{
    HeatmapGrid grid;
    grid.weeks = weeks(3, 0, 5);
    grid.cell = 11;
    EXPECT_EQ(grid.position({0, 0}), (HeatmapPosition{0, 0}));
    EXPECT_EQ(grid.position({11, 11}), (HeatmapPosition{0, 0}));
    EXPECT_EQ(grid.position({12, 5}), std::nullopt); // the gap after the first column
    EXPECT_EQ(grid.position({14, 5}), (HeatmapPosition{1, 0}));
    EXPECT_EQ(grid.position({30, 14 * 6}), std::nullopt); // an empty slot of the short last week
    EXPECT_EQ(grid.position({-1, 0}), std::nullopt);
    EXPECT_EQ(grid.position({14 * 3, 0}), std::nullopt); // beyond the weeks
}

TEST_F(WorkoutHeatmapTest, AClickOutsideThePeriodOnlyMovesTheCursor)
{
    WorkoutHeatmap* heatmap = make(weeks(4, 10));
    const double side = heatmap->side();
    const double step = side + 3;
    ASSERT_GT(side, 11);      // four weeks grow to fill the width
    heatmap->clickAt({1, 1}); // day 0, before the period
    EXPECT_EQ(heatmap->focusCell(), (HeatmapPosition{0, 0}));
    EXPECT_TRUE(picked.isEmpty());
    heatmap->clickAt({side + 1.5, 1}); // a gap: nothing
    EXPECT_EQ(heatmap->focusCell(), (HeatmapPosition{0, 0}));
    heatmap->clickAt({step * 3 + 1, step * 6 + 1}); // day 27, in the period
    EXPECT_EQ(heatmap->focusCell(), (HeatmapPosition{3, 6}));
    EXPECT_EQ(picked, QStringList{QStringLiteral("day-27")});
}

TEST_F(WorkoutHeatmapTest, ArrowsMoveTheCursorAndAreTakenAlsoAtAnEdge)
{
    WorkoutHeatmap* heatmap = make(weeks(3, 0, 5));
    heatmap->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Without a selected day the cursor starts on the last day of the period.
    EXPECT_EQ(heatmap->focusCell(), (HeatmapPosition{2, 4}));
    EXPECT_EQ(heatmap->tipCell(), heatmap->focusCell());
    bool accepted = false;
    key(heatmap, Qt::Key_Down, &accepted); // towards an empty slot
    EXPECT_TRUE(accepted);
    EXPECT_EQ(heatmap->focusCell(), (HeatmapPosition{2, 4}));
    key(heatmap, Qt::Key_Right, &accepted); // past the last week
    EXPECT_TRUE(accepted);
    key(heatmap, Qt::Key_Left);
    EXPECT_EQ(heatmap->focusCell(), (HeatmapPosition{1, 4}));
    EXPECT_EQ(heatmap->tipCell(), (HeatmapPosition{1, 4}));
    key(heatmap, Qt::Key_Return, &accepted);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(picked, QStringList{QStringLiteral("day-11")});
    heatmap->clearFocus();
    EXPECT_EQ(heatmap->tipCell(), std::nullopt);
}

TEST_F(WorkoutHeatmapTest, ReadsAsATableOfWeekdayRowsAndWeekColumns)
{
    // Three weeks, the first four days before the period, the last week four days short.
    WorkoutHeatmap* heatmap = make(weeks(3, 4, 3), 600, QStringLiteral("day-9"));
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(heatmap);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::Table);
    QAccessibleTableInterface* cells = read->tableInterface();
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->rowCount(), 7);
    ASSERT_EQ(cells->columnCount(), 3);
    // Tuesday of the second week is day 8; the short week leaves Sunday empty.
    EXPECT_EQ(cells->cellAt(1, 1)->text(QAccessible::Name), QStringLiteral("day-8"));
    EXPECT_EQ(cells->cellAt(6, 2)->text(QAccessible::Name), QString());
    EXPECT_TRUE(cells->cellAt(2, 1)->state().selected);
    EXPECT_FALSE(cells->cellAt(1, 1)->state().selected);
    const QRectF square = heatmap->grid().cellRect({1, 1}).translated(heatmap->gridOrigin());
    EXPECT_TRUE(cells->cellAt(1, 1)->rect().contains(heatmap->viewport()->mapToGlobal(square.center().toPoint())));
    EXPECT_EQ(cells->rowDescription(1), QStringLiteral("Tue")) << "the weekday heads the row";

    // Selecting a day of the period picks it; one before the period does nothing, and the owner's
    // selection stays what it was.
    const auto press = [&](int row, int column) {
        QAccessibleActionInterface* actions = cells->cellAt(row, column)->actionInterface();
        ASSERT_NE(actions, nullptr);
        actions->doAction(actions->actionNames().value(0));
    };
    press(1, 0);
    EXPECT_TRUE(picked.isEmpty());
    press(1, 1);
    EXPECT_EQ(picked, QStringList{QStringLiteral("day-8")});
    EXPECT_TRUE(cells->cellAt(2, 1)->state().selected);
    EXPECT_FALSE(cells->cellAt(1, 1)->state().selected);

    // The keyboard cursor is the focused cell.
    heatmap->setFocus();
    key(heatmap, Qt::Key_Down);
    ASSERT_TRUE(heatmap->activeCell());
    QAccessibleInterface* focused = read->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->tableCellInterface()->rowIndex(), int(heatmap->activeCell()->day));
    EXPECT_EQ(focused->tableCellInterface()->columnIndex(), int(heatmap->activeCell()->week));
    EXPECT_TRUE(focused->state().focused);
}

TEST_F(WorkoutHeatmapTest, WithoutCellsKeysPassOn)
{
    WorkoutHeatmap* heatmap = make({});
    heatmap->setFocus(Qt::TabFocusReason);
    bool accepted = true;
    key(heatmap, Qt::Key_Left, &accepted);
    EXPECT_FALSE(accepted);
    key(heatmap, Qt::Key_Space, &accepted);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(heatmap->tipCell(), std::nullopt);
}

TEST_F(WorkoutHeatmapTest, OpensAtTheTrailingEndAndAScrollWithinTheHoldKeepsTheTip)
{
    Platform::Clock::Duration now{100s};
    auto* page = new QScrollArea(&host.window);
    page->setGeometry(0, 0, 400, 300);
    auto* content = new QWidget;
    content->resize(400, 800);
    page->setWidget(content);
    new FloatingTipCloser(page, std::make_shared<DodiZavudiKit::FloatingTipRegistry>([&] { return now; }));
    auto* heatmap = new WorkoutHeatmap(
        view(), weeks(60), std::nullopt, [](const QString&) {}, content);
    heatmap->resize(380, heatmap->sizeHint().height());
    host.show();
    QCoreApplication::processEvents();
    QScrollBar* cells = heatmap->horizontalScrollBar();
    ASSERT_GT(cells->maximum(), 0);
    EXPECT_EQ(cells->value(), cells->maximum());

    heatmap->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    key(heatmap, Qt::Key_Left); // holds page scrolling for 0.25 s
    ASSERT_TRUE(heatmap->tipCell());
    now += 200ms;
    page->verticalScrollBar()->setValue(40);
    EXPECT_TRUE(heatmap->tipCell());
    now += 100ms;
    page->verticalScrollBar()->setValue(80);
    EXPECT_FALSE(heatmap->tipCell());
}

TEST_F(WorkoutHeatmapTest, HoverAndCursorLeaveTheCellCacheAlone)
{
    WorkoutHeatmap* heatmap = make(weeks(20));
    heatmap->grab();
    const int renders = heatmap->gridRenders();
    ASSERT_GE(renders, 1);
    for (int x = 0; x < 200; x += 7)
        heatmap->hoverAt(QPointF(x, 20));
    heatmap->setFocus(Qt::TabFocusReason);
    key(heatmap, Qt::Key_Up);
    heatmap->grab();
    EXPECT_EQ(heatmap->gridRenders(), renders);
    EXPECT_TRUE(heatmap->hovered() || heatmap->tipCell());
}

TEST_F(WorkoutHeatmapTest, RendersPeriodSelectionAndCursorLightAndDark)
{
    for (const bool dark : {false, true}) {
        pin({.dark = dark});
        WorkoutHeatmap* heatmap = make(weeks(30, 40, 4), 520, QStringLiteral("day-100"));
        heatmap->setFocus(Qt::TabFocusReason);
        QTest::keyClick(heatmap, Qt::Key_Left); // keyboard input: the cursor's ring shows
        EXPECT_TRUE(heatmap->ringShown());
        EXPECT_TRUE(
            UITest::saveRenders(*heatmap, dark ? QStringLiteral("heatmap-dark") : QStringLiteral("heatmap-light")));
        delete heatmap;
    }
}

} // namespace

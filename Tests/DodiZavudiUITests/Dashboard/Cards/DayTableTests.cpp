// The day table: column fitting, the rows' keyboard and pointer, renders from the recorded answer.
#include "CardsTestSupport.h"
#include "DodiZavudiUITests/PageTestSupport.h"

#include "DodiZavudiUI/Dashboard/Cards/DayTableCard.h"
#include "DodiZavudiUI/Dashboard/Cards/DayTableMetrics.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "Platform/Pasteboard.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using DodiZavudiKit::DayTableSection;
using Column = DayTableSection::Column;

namespace {

// Columns in table order: the day, then m0, m1 and so on, then the workouts. The last member says
// whether a column can be sorted. The flags leave out either end column.
QList<Column> table(int metrics, bool day = true, bool workouts = true)
{
    QList<Column> columns;
    if (day)
        columns.append({QStringLiteral("day"), QStringLiteral("Day"), true});
    for (int i = 0; i < metrics; ++i)
        columns.append({QStringLiteral("m%1").arg(i), QStringLiteral("M%1").arg(i), true});
    if (workouts)
        columns.append({DayTableSection::workoutsKey, QStringLiteral("Workouts"), false});
    return columns;
}

// Counts the columns that can be dropped for lack of room; the day and the workouts are of other
// kinds.
qint64 metricCount(const QList<Column>& columns)
{
    return std::count_if(columns.begin(), columns.end(),
                         [](const Column& c) { return DayTableMetrics::kind(c) == DayTableMetrics::Kind::metric; });
}

} // namespace

TEST(DayTableMetricsTest, VisibleColumnsAndWidths)
{
    struct Case {
        const char* name;
        QList<Column> columns;
        double available;
        qint64 metrics;
        double metricWidth, workoutsWidth;
    };
    // The day takes 99.2, the workouts at least 96 where there is room, and a metric at least
    // 54.4. At 793.6 that leaves 598.4, exactly 11 metrics, so the twelfth goes. At 600 there is
    // 404.8 left: 7 fit and share it at about 57.8 each. Below 99.2 + 96 + 54.4 = 249.6 no metric
    // fits, and the workouts take the rest, 149.8 at 249.
    const Case cases[] = {
        {"793.6, twelve metrics", table(12), 793.6, 11, 54.4, 96},
        {"1000", table(12), 1000, 12, (1000 - 99.2 - 120) / 12, 120},
        {"five metrics", table(5), 793.6, 5, 119.68, 96},
        {"600", table(12), 600, 7, (600 - 99.2 - 96) / 7, 96},
        {"400", table(12), 400, 3, (400 - 99.2 - 96) / 3, 96},
        {"below 249.6", table(12), 249, 0, 0, 249 - 99.2},
        {"zero", table(12), 0, 0, 0, 0},
        {"no workouts column", table(12, true, false), 400, 5, (400 - 99.2) / 5, 0},
    };
    for (const Case& c : cases) {
        const QList<Column> shown = DayTableMetrics::visibleColumns(c.columns, c.available);
        // Without a workouts column its share goes to the metrics: at 400, 300.8 is left and holds
        // 5 instead of 3.
        EXPECT_EQ(metricCount(shown), c.metrics) << c.name;
        // Trailing metrics go first; day and workouts always stay, in order.
        for (int i = 0; i < shown.size(); ++i) {
            if (DayTableMetrics::kind(shown[i]) == DayTableMetrics::Kind::metric) {
                // The day sits at index 0, so the metric at index i has to be m(i - 1). A gap or a
                // swap among the remaining metrics would break this.
                EXPECT_EQ(shown[i].key, QStringLiteral("m%1").arg(i - 1)) << c.name;
            }
        }
        EXPECT_EQ(shown.front().key, QStringLiteral("day")) << c.name;
        const QHash<QString, double> widths = DayTableMetrics::fittingWidths(shown, c.available);
        // The day keeps its width even when nothing is available.
        EXPECT_DOUBLE_EQ(widths.value(QStringLiteral("day")), 99.2) << c.name;
        // A key that is missing from the hash reads as 0, which is what the case without a
        // workouts column expects.
        EXPECT_NEAR(widths.value(DayTableSection::workoutsKey), c.workoutsWidth, 1e-9) << c.name;
        if (c.metrics > 0) {
            EXPECT_NEAR(widths.value(QStringLiteral("m0")), c.metricWidth, 1e-9) << c.name;
            // The tolerance matters at 793.6, where the width lands right on the minimum and
            // rounding could put it just below.
            EXPECT_GE(widths.value(QStringLiteral("m0")), 54.4 - 1e-9) << c.name;
            double sum = 0;
            for (const Column& column : shown)
                sum += widths.value(column.key);
            // The columns must fill the available width with no gap or overflow. This is checked
            // only where a metric fits: at 0 the day's fixed width alone is already more than
            // there is.
            EXPECT_NEAR(sum, c.available, 1e-9) << c.name;
        }
    }
    EXPECT_TRUE(DayTableMetrics::visibleColumns({}, 793.6).isEmpty());
}

TEST(DayTableMetricsTest, RowArea)
{
    // A row takes 29, so seven rows need 7 * 29 = 203. Eight would need 232 but the area stops at
    // 231, and 3653 rows get no more than that; the rest is scrolled.
    EXPECT_EQ(DayTableMetrics::rowAreaHeight(0), 0);
    EXPECT_EQ(DayTableMetrics::rowAreaHeight(7), 203);
    EXPECT_EQ(DayTableMetrics::rowAreaHeight(8), 231);
    EXPECT_EQ(DayTableMetrics::rowAreaHeight(3653), 231);
}

namespace {

// Supplies the recorded table and a window. The host outlives the cards, which are locals of the
// tests.
class DayTableTest : public UITest::PageFixture {
protected:
    // Loads the recorded dashboard into the store and returns a copy of its first day table. Tests
    // that build a card or read dayTableRows() rely on this load. ASSERT cannot be used in a
    // function that returns a value, so a missing table is recorded as a failure and an empty
    // section is returned.
    DayTableSection recordedTable()
    {
        welcomeHidden();
        loadWith(recorded());
        for (const auto& each : store->view()->sections)
            if (const auto* found = each.as<DayTableSection>())
                return *found;
        ADD_FAILURE() << "no day table";
        return {};
    }
    UITest::Host host{QSize(840, 600)};
};

} // namespace

TEST_F(DayTableTest, RowsSelectOnReturnSpaceRepeatAndClick)
{
    DayTableCard card(*store, recordedTable(), &host.window);
    card.setGeometry(0, 0, 830, 420);
    host.show();
    DayTableRows* rows = card.grid()->rows();
    // The steps below need rows up to index 4, and eight rows make the area reach its full height
    // of 231.
    ASSERT_GE(store->dayTableRows().size(), 8);
    EXPECT_EQ(rows->height(), 231);

    // Focus starts out at row 0, so the first Down goes to row 1, and the expected day is that of
    // index 1.
    rows->setFocus();
    KitTest::key(rows, Qt::Key_Down);
    KitTest::key(rows, Qt::Key_Return);
    EXPECT_EQ(store->selectedDay(), store->dayTableRows().at(1).day);
    KitTest::key(rows, Qt::Key_Down);
    // The third argument makes this an auto-repeated key press, which has to select like a first
    // press.
    KitTest::key(rows, Qt::Key_Space, true);
    EXPECT_EQ(store->selectedDay(), store->dayTableRows().at(2).day);

    // y = 126 falls in row 4, which covers 116 to 144 as long as the list is not scrolled.
    KitTest::click(rows->viewport(), QPointF(40, 29 * 4 + 10));
    EXPECT_EQ(store->selectedDay(), store->dayTableRows().at(4).day);
    EXPECT_EQ(rows->focusedRow(), 4);
    // Going past the last row stays on it; the scroll area follows the focused row.
    for (int i = 0; i < 40; ++i)
        KitTest::key(rows, Qt::Key_Down);
    // Forty presses from row 4 reach the end of any list of up to 45 rows; the presses left over
    // must not wrap round or lose the focus.
    EXPECT_EQ(rows->focusedRow(), int(store->dayTableRows().size()) - 1);
    EXPECT_GT(rows->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(rows->accessibleLabel(0).isEmpty());
    // Left and right move the cell cursor along the row; Return there still opens the row's day.
    KitTest::key(rows, Qt::Key_Home);
    KitTest::key(rows, Qt::Key_Right);
    EXPECT_EQ(rows->currentIndex().column(), 1);
    KitTest::key(rows, Qt::Key_Up);
    KitTest::key(rows, Qt::Key_Return);
    EXPECT_EQ(store->selectedDay(), store->dayTableRows().at(rows->focusedRow().value()).day);
    // Home moved within the last row and not to the top: one Up from there gives the second last
    // row, size - 2.
    EXPECT_EQ(rows->currentIndex().row(), int(store->dayTableRows().size()) - 2);
}

// The model under Qt's checks while the rows are sorted anew, the card narrows and the answer changes.
TEST_F(DayTableTest, ItsModelPassesQtsChecksThroughSortAndFitting)
{
    const DayTableSection section = recordedTable();
    DayTableCard card(*store, section, &host.window);
    card.setGeometry(0, 0, 830, 420);
    host.show();
    // Attached before any change, so it watches the model's signals during the sort, the narrowing
    // and the reload. In fatal mode a broken model rule ends the run at the step that broke it.
    QAbstractItemModelTester tester(card.grid()->rows()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The first cell's text before the sort is turned round; a different text afterwards proves
    // that the model follows the store's order.
    const QString newest = card.grid()->rows()->model()->index(0, 0).data().toString();
    store->toggleSort(QStringLiteral("day"));
    EXPECT_NE(card.grid()->rows()->model()->index(0, 0).data().toString(), newest)
        << "the store's sort orders the rows";
    card.setGeometry(0, 0, 420, 420);
    // Lets the layout hand the new width down before the columns are counted.
    QCoreApplication::processEvents();
    // The expected count comes from the same fitting rule and the card's own available width, so
    // no column count is written down here.
    EXPECT_EQ(card.grid()->rows()->model()->columnCount(),
              int(DayTableMetrics::visibleColumns(section.columns, card.available()).size()));
    // The new answer replaces the rows while the tester is still attached.
    loadWith(recorded());
    EXPECT_EQ(card.grid()->rows()->model()->rowCount(), int(store->dayTableRows().size()));
}

TEST_F(DayTableTest, ReadsAsATableOfCellsUnderTheirHeads)
{
    const DayTableSection recorded = recordedTable();
    DayTableCard card(*store, recorded, &host.window);
    card.setGeometry(0, 0, 830, 420);
    host.show();
    DayTableRows* rows = card.grid()->rows();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(rows);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), recorded.title);
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->rowCount(), int(store->dayTableRows().size()));
    // The columns the card shows at this width. Accessible column indexes refer to these and not
    // to all columns of the section.
    const QList<Column> shown = DayTableMetrics::visibleColumns(recorded.columns, card.available());
    ASSERT_EQ(cells->columnCount(), int(shown.size()));
    // With a day, a workouts column and at least one more, column 1 is a metric.
    ASSERT_GT(shown.size(), 2);

    // A metric cell: its text, its head, its place among the children.
    QAccessibleInterface* steps = cells->cellAt(3, 1);
    ASSERT_NE(steps, nullptr);
    EXPECT_EQ(steps->role(), QAccessible::Cell);
    EXPECT_EQ(steps->text(QAccessible::Name), DayTableRows::cellText(store->dayTableRows().at(3), shown[1]));
    QAccessibleTableCellInterface* place = steps->tableCellInterface();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->rowIndex(), 3);
    EXPECT_EQ(place->columnIndex(), 1);
    ASSERT_EQ(place->columnHeaderCells().size(), 1);
    EXPECT_EQ(place->columnHeaderCells().first()->text(QAccessible::Name), shown[1].label);
    EXPECT_EQ(cells->columnDescription(1), shown[1].label);
    // Index and child have to agree in both directions, or a screen reader that walks the children
    // would land on another cell.
    EXPECT_EQ(table->child(table->indexOfChild(steps)), steps);
    // Accessible rectangles are in screen coordinates, so the row's strip, 87 to 115 in the
    // viewport, is mapped before the two are compared.
    EXPECT_TRUE(
        steps->rect().intersects(QRect(rows->viewport()->mapToGlobal(QPoint(0, 29 * 3)), QSize(rows->width(), 29))));

    // The workouts cell reads the full text where the day has one.
    const qsizetype workouts =
        std::find_if(shown.begin(), shown.end(),
                     [](const Column& c) { return DayTableMetrics::kind(c) == DayTableMetrics::Kind::workouts; }) -
        shown.begin();
    // find_if gives the end when nothing matches, which would make the index equal to the size;
    // stopping here keeps the loop from asking for a column that does not exist.
    ASSERT_LT(workouts, shown.size());
    for (int r = 0; r < cells->rowCount(); ++r) {
        const DayTableSection::Row& day = store->dayTableRows().at(r);
        EXPECT_EQ(cells->cellAt(r, int(workouts))->text(QAccessible::Name),
                  day.workoutsFull.value_or(day.workoutsShort));
    }

    // Selecting a cell opens its day and marks its row.
    ASSERT_NE(steps->actionInterface(), nullptr);
    // Runs whichever action the cell lists first, so the test does not depend on the action's
    // name.
    steps->actionInterface()->doAction(steps->actionInterface()->actionNames().value(0));
    EXPECT_EQ(store->selectedDay(), store->dayTableRows().at(3).day);
    EXPECT_TRUE(steps->state().selected);
    EXPECT_TRUE(cells->isRowSelected(3));
    EXPECT_FALSE(cells->cellAt(2, 1)->state().selected);
    // Exactly one row may be marked. The cell in row 2 checked above guards against a selection
    // that spreads to its neighbours.
    EXPECT_EQ(cells->selectedRows(), QList<int>{3});
}

TEST_F(DayTableTest, ARowsContextMenuAndCtrlCCopyItsLabel)
{
    DayTableCard card(*store, recordedTable(), &host.window);
    card.setGeometry(0, 0, 830, 420);
    host.show();
    DayTableRows* rows = card.grid()->rows();
    rows->setFocus(Qt::TabFocusReason);
    KitTest::key(rows, Qt::Key_Down);
    // Moves the cell cursor off the first column, to show that Ctrl+C copies the label of the
    // whole row and not the text of one cell.
    KitTest::key(rows, Qt::Key_Right);
    KitTest::key(rows, Qt::Key_C, false, Qt::ControlModifier);
    EXPECT_EQ(Platform::Pasteboard::general().text(), rows->accessibleLabel(1));

    // y = 68 lies in row 2, while the keyboard focus is on row 1. The label copied below therefore
    // has to come from the row under the pointer.
    const QPoint at(40, 29 * 2 + 10);
    QContextMenuEvent asked(QContextMenuEvent::Mouse, at, rows->viewport()->mapToGlobal(at));
    // sendEvent returns only when the event is handled, so the menu must open without waiting for
    // a choice; otherwise the test would hang here.
    QApplication::sendEvent(rows->viewport(), &asked);
    auto* menu = rows->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    menu->actions().first()->trigger();
    EXPECT_EQ(Platform::Pasteboard::general().text(), rows->accessibleLabel(2));
    menu->close();
}

TEST_F(DayTableTest, HeadLabelsShrinkToThreeQuartersBeforeTheyAreCut)
{
    // Called for the load alone; the header gets its columns by hand below.
    recordedTable();
    DayTableHeader header(*store, &host.window);
    // Two columns with the same label, as each kind of head shows something different: the
    // sortable one is a button whose style tells the font size, the plain one a label whose width
    // and text can be read.
    const Column sortable{QStringLiteral("hrv"), QStringLiteral("Heart rate variability"), true};
    const Column plain{QStringLiteral("note"), QStringLiteral("Heart rate variability"), false};
    // Lays both heads out with the given room for the label and returns the font size of one and
    // the text width of the other. The 9.6 added is the padding of both sides, so inner is what
    // the label really gets.
    const auto headSize = [&](double inner) {
        // A metric column pads its label by 4.8 on each side.
        header.setColumns({sortable, plain}, {{sortable.key, inner + 9.6}, {plain.key, inner + 9.6}});
        const auto* button = qobject_cast<DashboardButton*>(header.head(sortable.key));
        const QWidget* text = header.head(plain.key);
        return std::pair(std::get<PlainButtonStyle>(button->style()).size, text->sizeHint().width());
    };
    // A width of 1000 is ample, so this gives the full size and the label's natural width, from
    // which the shares below are taken.
    const auto [fullSize, natural] = headSize(1000);
    EXPECT_DOUBLE_EQ(fullSize, 12.2);
    ASSERT_GT(natural, 40);

    // Enough room keeps the size; a little less shrinks the label until it fits; far too little
    // stops at three quarters and cuts it at its tail.
    for (const double share : {1.2, 0.9, 0.8, 0.5}) {
        // At 0.9 and 0.8 shrinking alone is enough. At 0.5 the label would need half its size, but
        // it stops at 12.2 * 0.75 = 9.15 and the rest is cut.
        const auto [size, width] = headSize(natural * share);
        if (share >= 1) {
            EXPECT_DOUBLE_EQ(size, 12.2);
        } else if (share >= 0.75) {
            EXPECT_LT(size, 12.2) << share;
            EXPECT_GE(size, 12.2 * 0.75) << share;
            EXPECT_LE(width, natural * share) << share;
        } else {
            EXPECT_DOUBLE_EQ(size, 12.2 * 0.75);
            EXPECT_LE(width, natural * share) << "cut below three quarters";
            EXPECT_TRUE(qobject_cast<QLabel*>(header.head(plain.key))->text().endsWith(u'\u2026'));
            // Cutting affects only what is drawn; assistive technology still gets the full label
            // from both heads.
            EXPECT_EQ(header.head(sortable.key)->accessibleName(), sortable.label);
            EXPECT_EQ(header.head(plain.key)->accessibleName(), plain.label);
        }
    }
}

TEST_F(DayTableTest, SortableHeadsToggleTheStoresSort)
{
    DayTableCard card(*store, recordedTable(), &host.window);
    card.setGeometry(0, 0, 830, 420);
    host.show();
    // The heads are looked up anew for each click, so the test holds no pointer across a change of
    // sort.
    KitTest::click(card.grid()->header()->head(QStringLiteral("steps")));
    EXPECT_EQ(store->sort().key, QStringLiteral("steps"));
    // Only the flip on the second click is checked; which direction a first click gives is left
    // open.
    const bool ascending = store->sort().ascending;
    KitTest::click(card.grid()->header()->head(QStringLiteral("steps")));
    EXPECT_NE(store->sort().ascending, ascending);
    // The workouts column cannot be sorted, so the keyboard skips its head.
    EXPECT_EQ(card.grid()->header()->head(DayTableSection::workoutsKey)->focusPolicy(), Qt::NoFocus);
}

TEST_F(DayTableTest, Renders)
{
    const DayTableSection recorded = recordedTable();
    // Images are named after the content width in whole numbers: 827 - 34 = 793 and 434 - 34 =
    // 400. The first shows eleven metrics if the table has that many, the second three.
    for (const int width : {827, 434}) // content widths 793.6 and 400 inside the card's insets
        UITest::renderView(QStringLiteral("daytable-%1").arg(width - 34), width + 24,
                                          [&] { return new DayTableCard(*store, recorded); });
    // Sorted before the day is picked, so the marked row is the third one in the new order.
    store->toggleSort(QStringLiteral("steps"));
    auto task = store->selectDay(store->dayTableRows().at(2).day, std::nullopt,
                                 DodiZavudiKit::DashboardSectionID::dayTable, std::nullopt, std::nullopt);
    UITest::renderView(QStringLiteral("daytable-marked"), 600, [&] { return new DayTableCard(*store, recorded); });
}

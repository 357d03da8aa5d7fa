/*
 * Drives a sortable table through its setters, header clicks, column menu, divider drags and row
 * clicks, then reads back the rows shown, the sort text and the column layout text. The fixture
 * builds the table over its own list of days and plays the owner: sort edits are recorded, while
 * an edited column layout is recorded and handed straight back to the table. Shown and selected
 * rows are indexes into the caller's list, whatever the sort. A test that builds a second table
 * must first delete the old one and the ground's layout.
 */
#include "BoardTestSupport.h"

#include "BramwickUI/Board/ColumnResizeHandle.h"
#include "BramwickUI/Board/SortTable.h"
#include "BramwickUI/Board/SortTableHeader.h"
#include "BramwickUI/Board/SortTableView.h"
#include "BramwickUI/Controls/LinkButton.h"
#include "TestSupport/AccessibleLookup.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace BramwickUI;
using namespace BoardTest;

namespace {

struct Day {
    QDate date;
    double steps;
    QString note;
};

BWTableLabels tableLabels()
{
    return {[](qsizetype total) { return QStringLiteral("Show all %1").arg(total); },
            "Show fewer",
            "ascending",
            "descending",
            "Reset columns",
            "Drag to resize"};
}

// The columns keep the pointer and read the list at each call, so the list must outlive them and
// hold at least as many rows as the table was told. Sort key and shown text come from separate
// functions: steps sort as numbers, not as text, where 757 would land after 15838.
QList<BWColumn> dayColumns(const QList<Day>* days)
{
    return {
        BWColumn::sorted<QDateTime>(
            "day", "Day", 110, Qt::AlignLeft, [days](int row) { return (*days)[row].date.startOfDay(Qt::UTC); },
            [days](int row) { return (*days)[row].date.toString(Qt::ISODate); }),
        BWColumn::sorted<double>(
            "steps", "Steps", 80, Qt::AlignRight, [days](int row) { return (*days)[row].steps; },
            [days](int row) { return QString::number((*days)[row].steps); }),
        BWColumn::sorted<QString>(
            "note", "Note", std::nullopt, Qt::AlignLeft, [days](int row) { return (*days)[row].note; },
            [days](int row) { return (*days)[row].note; }),
        BWColumn::plain("extra", "Extra", 90, Qt::AlignHCenter, [](int) { return QStringLiteral("·"); }),
    };
}

QList<Day> sampleDays(int count)
{
    QList<Day> days;
    const QDate first(2016, 1, 1);
    // Multiplying and taking the remainder scatters the steps in a repeatable way: the first five
    // days get 0, 7919, 15838, 757 and 8676. Days 0 and 3 are runs, days 1, 2 and 4 are walks.
    // Tests below rely on these numbers.
    for (int i = 0; i < count; ++i)
        days.append({first.addDays(i), double((i * 7919) % 23000),
                     i % 3 == 0 ? QStringLiteral("Run") : QStringLiteral("Walk")});
    return days;
}

class TableFixture : public KitTest::KitFixture {
protected:
    // Without a limit the table shows all rows. Without a column layout there is no column menu
    // and no divider, while an empty text keeps both and stands for the default layout. The
    // expanded set holds row keys, which are ISO dates here.
    void make(std::optional<qsizetype> limit, std::optional<QString> columnLayout, QString sort = {},
              QSet<QString> expanded = {}, int width = 640)
    {
        table = new SortTable(
            dayColumns(&days), int(days.size()), [this](int row) { return days[row].date.toString(Qt::ISODate); }, sort,
            limit, tableLabels(), columnLayout, [this](int row) { selected.append(row); }, expanded,
            [this](int row) { return new QLabel(QStringLiteral("Detail of ") + days[row].note); }, &ground);
        // A widget holds one layout at a time, so the layout of an earlier call must be gone
        // before this line runs.
        auto* column = new QVBoxLayout(&ground);
        column->setContentsMargins(12, 12, 12, 12);
        column->addWidget(table);
        QObject::connect(table, &SortTable::sortEdited, table, [this](const QString& text) { sorts.append(text); });
        QObject::connect(table, &SortTable::columnLayoutEdited, table, [this](const QString& text) {
            layouts.append(text);
            table->setColumnLayout(text);
        });
        ground.resize(width, 420);
        ground.show();
        settle();
    }

    QList<int> shownDays() const { return table->shownRows(); }

    Ground ground;
    QList<Day> days = sampleDays(5);
    SortTable* table = nullptr;
    QList<int> selected;
    QStringList sorts;
    QStringList layouts;
};

TEST_F(TableFixture, ModelPassesTheModelTesterThroughSortsAndLayouts)
{
    // Steps descending gives rows 2, 4 and 1 within the limit of 3, so the expanded second day
    // (row 1) is shown with its detail. Sorting by note later gives rows 0, 3 and 1, which keeps
    // it shown.
    make(3, QString(), "steps:desc", {"2016-01-02"});
    // The tester watches the model's signals from here on and aborts the run at the first broken
    // rule, so it must be attached before the changes below.
    QAbstractItemModelTester tester(table->view()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    table->setSort("note:asc");
    table->setColumnLayout(R"({"hidden":["extra"],"widths":{}})");
    table->setExpanded({});
    table->setRows(0, {});
    EXPECT_EQ(table->view()->model()->rowCount(), 0);
}

TEST_F(TableFixture, EqualKeysKeepTheCallersOrderBothWays)
{
    // The list is replaced before make, which reads its size when it builds the table.
    days = {{QDate(2020, 1, 1), 5, "b"},
            {QDate(2020, 1, 2), 3, "a"},
            {QDate(2020, 1, 3), 5, "b"},
            {QDate(2020, 1, 4), 3, "a"}};
    make(std::nullopt, std::nullopt, "steps:asc");
    EXPECT_EQ(shownDays(), (QList<int>{1, 3, 0, 2}));
    table->setSort("steps:desc");
    // Descending is not the ascending list reversed, which would be 2, 0, 3, 1: rows 0 and 2 tie
    // at 5 steps and stay in the caller's order.
    EXPECT_EQ(shownDays(), (QList<int>{0, 2, 1, 3}));
    // Unreadable, unknown and unsortable sort texts keep the caller's order.
    for (const char* text : {"", "steps", "nothing:asc", "extra:asc"}) {
        table->setSort(text);
        EXPECT_EQ(shownDays(), (QList<int>{0, 1, 2, 3})) << text;
    }
}

TEST_F(TableFixture, HeaderClicksFlipOrStartByKind)
{
    make(std::nullopt, std::nullopt);
    // A first click while the sort text is empty sorts descending.
    table->headerCell("note")->click();
    EXPECT_EQ(table->sort(), "note:desc");
    table->headerCell("note")->click();
    EXPECT_EQ(table->sort(), "note:asc");
    // Steps was not the current column, so it starts by its kind, and numbers start descending.
    table->headerCell("steps")->click();
    EXPECT_EQ(table->sort(), "steps:desc");
    table->headerCell("day")->click();
    EXPECT_EQ(table->sort(), "day:desc") << "dates count as numeric";
    // The table changes its own sort on a click; the owner here just records the text and sends
    // nothing back.
    EXPECT_EQ(sorts, (QStringList{"note:desc", "note:asc", "steps:desc", "day:desc"}));
    EXPECT_TRUE(table->headerCell("day")->isActive());
    EXPECT_EQ(table->headerCell("day")->accessibleValue(), "descending");
    EXPECT_FALSE(table->headerCell("steps")->isActive());
    EXPECT_EQ(table->headerCell("steps")->accessibleValue(), "");
}

TEST_F(TableFixture, LimitAndShowMore)
{
    // A limit of 0 shows no rows but leaves the link, so the reader can still open the table.
    make(0, std::nullopt);
    EXPECT_TRUE(shownDays().isEmpty());
    LinkButton* showAll = TestSupport::widgetNamed<LinkButton>(table, "Show all 5", QAccessible::Button);
    ASSERT_TRUE(showAll);
    EXPECT_TRUE(showAll->isVisibleTo(table));
    showAll->click();
    settle();
    EXPECT_EQ(shownDays().size(), 5);
    LinkButton* showFewer = TestSupport::widgetNamed<LinkButton>(table, "Show fewer", QAccessible::Button);
    ASSERT_TRUE(showFewer);
    showFewer->click();
    settle();
    EXPECT_TRUE(shownDays().isEmpty());
    delete table;
    delete ground.layout();

    make(-2, std::nullopt);
    EXPECT_TRUE(shownDays().isEmpty()) << "a negative limit shows no rows";
    delete table;
    delete ground.layout();

    make(5, std::nullopt);
    EXPECT_EQ(shownDays().size(), 5);
    showAll = TestSupport::widgetNamed<LinkButton>(table, "Show all 5", QAccessible::Button);
    ASSERT_TRUE(showAll);
    // Nothing is cut when the limit equals the row count, so the link is hidden, though it can
    // still be found by its name.
    EXPECT_FALSE(showAll->isVisibleTo(table));
}

TEST_F(TableFixture, DividerDragFollowsThePointerWithinTheLimits)
{
    make(std::nullopt, QString());
    ColumnResizeHandle* handle = table->divider("day");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(table->divider("extra"), nullptr) << "the last visible column has no divider";
    // The press point is kept in screen coordinates because the handle moves along with the column
    // edge as the width changes.
    const QPointF pressed = handle->mapToGlobal(QPointF(5, 5));
    mouseAtGlobal(handle, QEvent::MouseButtonPress, pressed, Qt::LeftButton, Qt::LeftButton);
    // The offset counts from the press and not from the move before, so the expected width is 110
    // plus dx, held between 36 and 640: 110 + 900 ends at 640, 110 + 400 at 510, 110 - 500 at 36,
    // and 110.3 is rounded to 110.
    const auto dragTo = [&](qreal dx) {
        mouseAtGlobal(handle, QEvent::MouseMove, pressed + QPointF(dx, 0), Qt::NoButton, Qt::LeftButton);
        return table->cleanedLayout().width("day", 110);
    };
    EXPECT_EQ(dragTo(900), 640);
    EXPECT_EQ(dragTo(700), 640);
    EXPECT_EQ(dragTo(400), 510) << "follows again at once below the limit";
    EXPECT_EQ(dragTo(-500), 36);
    EXPECT_EQ(dragTo(0.3), 110);
    EXPECT_EQ(table->columnLayoutText(), "") << "back at the standard width the override goes";
    mouseAtGlobal(handle, QEvent::MouseButtonRelease, pressed, Qt::LeftButton, Qt::NoButton);
    // The first drag step already reaches the owner, well before the release.
    EXPECT_EQ(layouts.first(), R"({"hidden":[],"widths":{"day":640}})");

    // A double click gives the standard width back.
    table->setColumnLayout(R"({"hidden":[],"widths":{"day":300}})");
    KitTest::mouse(table->divider("day"), QEvent::MouseButtonDblClick, QPointF(5, 5), Qt::LeftButton);
    EXPECT_EQ(table->columnLayoutText(), "");
}

TEST_F(TableFixture, ColumnMenuHidesColumnsButNeverTheFirst)
{
    make(std::nullopt, R"({"hidden":["day","gone"],"widths":{"gone":50}})", "steps:asc");
    // No stored text hides the first column; the cleaned layout is the default one.
    EXPECT_EQ(table->visibleColumns().size(), 4);
    // No parent is given, so the unique_ptr has to own the menu.
    std::unique_ptr<QMenu> menu(table->columnMenu(nullptr));
    const QList<QAction*> actions = menu->actions();
    // The columns come first in the menu, so index 1 is steps; index 5 is the reset.
    ASSERT_EQ(actions.size(), 6);
    EXPECT_FALSE(actions[0]->isEnabled());
    EXPECT_FALSE(actions[5]->isEnabled()) << "reset is off for a layout that cleans to the default";
    actions[1]->trigger();
    EXPECT_EQ(table->columnLayoutText(), R"({"hidden":["steps"],"widths":{}})");
    EXPECT_EQ(table->headerCell("steps"), nullptr);
    // Steps ascending are 0, 757, 7919, 8676 and 15838, which are rows 0, 3, 1, 4 and 2.
    EXPECT_EQ(shownDays(), (QList<int>{0, 3, 1, 4, 2})) << "still sorted by the hidden column";
    // A new menu is needed, since the first one was built while reset was off.
    menu.reset(table->columnMenu(nullptr));
    menu->actions()[5]->trigger();
    EXPECT_EQ(table->columnLayoutText(), "");
}

// A right click on the header opens the column menu, if the table has a column layout.
QWidget* rightClickHeader(SortTable* table)
{
    auto* header = table->findChild<SortTableHeader*>();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(20, 5), header->mapToGlobal(QPoint(20, 5)));
    QApplication::sendEvent(header, &click);
    // The event is delivered before sendEvent returns, so a menu it opened is the active popup by
    // now; without one the result is null.
    return QApplication::activePopupWidget();
}

TEST_F(TableFixture, OnlyAColumnLayoutBringsTheMenuAndTheDividers)
{
    make(std::nullopt, QString());
    QWidget* menu = rightClickHeader(table);
    ASSERT_TRUE(qobject_cast<QMenu*>(menu));
    // An open menu would stay the active popup and spoil the null check after the second make.
    menu->close();
    delete table;
    delete ground.layout();

    make(std::nullopt, std::nullopt);
    EXPECT_EQ(rightClickHeader(table), nullptr);
    for (const BWColumn& column : table->visibleColumns())
        EXPECT_EQ(table->divider(column.id), nullptr);
}

TEST_F(TableFixture, ExpandedRowsShowTheirDetailBetweenRowAndRuleAndClicksSelect)
{
    make(2, std::nullopt, "", {"2016-01-01", "2016-01-05"});
    const QAbstractItemModel* lines = table->view()->model();
    ASSERT_EQ(lines->rowCount(), 3) << "a row cut by the limit has no detail";
    EXPECT_EQ(lines->index(0, 0).data().toString(), "2016-01-01");
    EXPECT_EQ(lines->index(2, 0).data().toString(), "2016-01-02");
    auto* detail = qobject_cast<QLabel*>(table->view()->indexWidget(lines->index(1, 0)));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->text(), "Detail of Run");
    EXPECT_EQ(table->view()->columnSpan(1, 0), lines->columnCount());
    QWidget* viewport = table->view()->viewport();
    KitTest::click(viewport, QPointF(40, table->view()->rowViewportPosition(2) + 10));
    EXPECT_EQ(selected, QList<int>{1});
}

TEST_F(TableFixture, RendersTenYearsOfDailyRows)
{
    // Ten years from 2016 hold three leap days: 10 × 365 + 3 = 3653.
    days = sampleDays(3653);
    for (const bool dark : {false, true}) {
        BramwickUICore::BW::setFamilyAppearance(true);
        pin({dark, false, true, false});
        make(std::nullopt, R"({"hidden":[],"widths":{"steps":120}})", "steps:desc", {}, 700);
        // The pictures are taken scrolled away from the top and with the pointer over the rows,
        // not in the state a fresh table starts in.
        table->view()->verticalScrollBar()->setValue(3000);
        KitTest::move(table->view()->viewport(), QPointF(60, 50));
        for (const qreal ratio : {1.0, 2.0})
            savePng(&ground, QStringLiteral("table-") + (dark ? "dark" : "light"), ratio);
        EXPECT_EQ(table->view()->model()->rowCount(), 3653);
        delete table;
        delete ground.layout();
    }
}

} // namespace

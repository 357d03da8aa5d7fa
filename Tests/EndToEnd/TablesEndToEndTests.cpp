// The overview's day table as a screen reader reads it over AT-SPI and as a keyboard user walks it:
// a table of cells under column heads, one Tab stop, a cell cursor moved by the arrow keys.
#include "AccessibleTree.h"
#include "AppUnderProbe.h"
#include "PrivateSessionBus.h"

#include "TestSupport/TestPaths.h"

#include <QDir>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using Node = AccessibleTree::Node;

constexpr const char* dayTableClass = "DodiZavudiUI::DayTableRows";

bool focusIsOn(AppUnderProbe& app, const char* className)
{
    return app.focus().value(QStringLiteral("class")) == QLatin1String(className);
}

bool tabToClass(AppUnderProbe& app, const char* className, int stops = 80)
{
    for (int stop = 0; stop < stops; ++stop) {
        if (focusIsOn(app, className))
            return true;
        if (!app.pressKeys({QStringLiteral("Tab")}))
            return false;
    }
    return false;
}

// The focused table with some of its surroundings, kept for looking at its cursor.
void grabFocus(AppUnderProbe& app, const QString& name)
{
    const QString shots = TestSupport::bundleDir() + QStringLiteral("/../renders/e2e-tables");
    QDir().mkpath(shots);
    app.ask({{QStringLiteral("cmd"), QStringLiteral("grabFocus")},
              {QStringLiteral("path"), QString(shots + u'/' + name + QStringLiteral(".png"))}});
}

// The table of that name as the tree has it now; none when the walk fails or finds none.
std::optional<Node> readTable(const QString& name, QString* printed)
{
    QThread::msleep(400);
    QString error;
    const std::optional<AccessibleTree> tree = AccessibleTree::read(&error);
    if (!tree) {
        *printed = error;
        return std::nullopt;
    }
    *printed = tree->printed();
    const auto tables = tree->find([&](const Node& node) { return node.role == u"table" && node.name == name; });
    return tables.isEmpty() ? std::nullopt : std::optional(*tables.first());
}

// The place of the table's cell that holds the cursor.
std::optional<std::pair<int, int>> cursorOf(const Node& table)
{
    for (const Node& child : table.children)
        if (child.role == u"table cell" && child.states.contains(QStringLiteral("focused")))
            return child.cell;
    return std::nullopt;
}

class TablesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_bus.start()) << m_bus.output().toStdString(); }

    PrivateSessionBus m_bus;
};

} // namespace

TEST_F(TablesTest, TheDayTableReadsAsCellsUnderHeadsAndTheArrowsMoveItsCursor)
{
    AppUnderProbe app(AppUnderProbe::Look::light);
    // Asks the app to quit however the test ends, so that no app outlives a failed step.
    const auto quits = qScopeGuard([&app] { app.quit(); });
    ASSERT_TRUE(app.start()) << app.output().toStdString();
    ASSERT_TRUE(app.waitForDashboard()) << app.output().toStdString();
    ASSERT_TRUE(app.waitWhileBusy());
    ASSERT_TRUE(app.focusWindow(QStringLiteral("DodiZavudiApp::MainWindow")));

    // Reached by Tab as a keyboard user reaches it.
    ASSERT_TRUE(tabToClass(app, dayTableClass)) << QJsonDocument(app.focus()).toJson().toStdString();
    const QString name = app.focus().value(QStringLiteral("name")).toString();
    ASSERT_FALSE(name.isEmpty());

    QString printed;
    std::optional<Node> table = readTable(name, &printed);
    ASSERT_TRUE(table) << printed.toStdString();
    ASSERT_TRUE(table->tableSize) << printed.toStdString();
    const auto [rows, columns] = *table->tableSize;
    EXPECT_GT(rows, 1);
    ASSERT_GE(columns, 3);

    // Every column has its head, given as the column's description and as its head object.
    EXPECT_EQ(table->columnHeaders.size(), columns);
    ASSERT_EQ(table->columnHeadObjects.size(), columns);
    for (int column = 0; column < columns; ++column) {
        EXPECT_FALSE(table->columnHeaders[column].isEmpty()) << printed.toStdString();
        EXPECT_EQ(table->columnHeadObjects[column],
                  std::pair(QStringLiteral("table column header"), table->columnHeaders[column]));
    }

    // The first row's cells, each in its place; the day column names the day.
    QList<const Node*> firstRow(columns, nullptr);
    for (const Node& child : table->children)
        if (child.role == u"table cell" && child.cell && child.cell->first == 0 && child.cell->second < columns)
            firstRow[child.cell->second] = &child;
    for (int column = 0; column < columns; ++column)
        ASSERT_NE(firstRow[column], nullptr) << "column " << column << "\n" << printed.toStdString();
    EXPECT_FALSE(firstRow[0]->name.isEmpty());

    // Tab puts the cursor on the first cell; Down and Right move it one row and one column on.
    EXPECT_EQ(cursorOf(*table), std::pair(0, 0)) << printed.toStdString();
    ASSERT_TRUE(app.pressKeys({QStringLiteral("Down"), QStringLiteral("Right")}));
    EXPECT_TRUE(focusIsOn(app, dayTableClass)) << "the arrows stay inside the table";
    table = readTable(name, &printed);
    ASSERT_TRUE(table) << printed.toStdString();
    EXPECT_EQ(cursorOf(*table), std::pair(1, 1)) << printed.toStdString();
    grabFocus(app, QStringLiteral("day-table"));
    ASSERT_TRUE(app.pressKeys({QStringLiteral("Up")}));
    table = readTable(name, &printed);
    ASSERT_TRUE(table) << printed.toStdString();
    EXPECT_EQ(cursorOf(*table), std::pair(0, 1)) << printed.toStdString();

    // The whole table is one Tab stop: the next Tab leaves it.
    ASSERT_TRUE(app.pressKeys({QStringLiteral("Tab")}));
    EXPECT_FALSE(focusIsOn(app, dayTableClass)) << QJsonDocument(app.focus()).toJson().toStdString();
}

// The training home's calendar and a workout's tables are one Tab stop each, reached by Tab.
TEST_F(TablesTest, TheCalendarAndAWorkoutsTablesAreReachedByTab)
{
    AppUnderProbe app(AppUnderProbe::Look::dark);
    // Asks the app to quit however the test ends, so that no app outlives a failed step.
    const auto quits = qScopeGuard([&app] { app.quit(); });
    ASSERT_TRUE(app.start()) << app.output().toStdString();
    ASSERT_TRUE(app.waitForDashboard()) << app.output().toStdString();
    ASSERT_TRUE(app.waitWhileBusy());
    ASSERT_TRUE(app.showPage(AppUnderProbe::sidebarPages().last()));
    ASSERT_TRUE(app.focusWindow(QStringLiteral("DodiZavudiApp::MainWindow")));
    ASSERT_TRUE(tabToClass(app, "DodiZavudiUI::WorkoutHeatmap", 120))
        << QJsonDocument(app.focus()).toJson().toStdString();
    ASSERT_TRUE(app.pressKeys({QStringLiteral("Left")}));
    EXPECT_TRUE(focusIsOn(app, "DodiZavudiUI::WorkoutHeatmap")) << "the arrows stay inside the calendar";
    grabFocus(app, QStringLiteral("calendar"));

    // A workout, opened from the list as a screen reader's user opens it.
    QString error;
    const std::optional<AccessibleTree> tree = AccessibleTree::read(&error);
    ASSERT_TRUE(tree) << error.toStdString();
    const auto lists = tree->find([](const Node& node) { return node.role == u"list" && !node.children.isEmpty(); });
    ASSERT_FALSE(lists.isEmpty()) << tree->printed().toStdString();
    const Node& first = lists.first()->children.first();
    ASSERT_TRUE(AccessibleTree::press(first.role, first.name, &error)) << error.toStdString();
    QThread::msleep(1500);
    ASSERT_TRUE(tabToClass(app, "DodiZavudiUI::SportTable", 120)) << QJsonDocument(app.focus()).toJson().toStdString();
    ASSERT_TRUE(app.pressKeys({QStringLiteral("Down"), QStringLiteral("Right")}));
    EXPECT_TRUE(focusIsOn(app, "DodiZavudiUI::SportTable"));
    grabFocus(app, QStringLiteral("workout-table"));
    // The next Tab leaves the table for the next control.
    const QJsonValue table = app.focus().value(QStringLiteral("rect"));
    ASSERT_TRUE(app.pressKeys({QStringLiteral("Tab")}));
    EXPECT_NE(app.focus().value(QStringLiteral("rect")), table) << QJsonDocument(app.focus()).toJson().toStdString();
}

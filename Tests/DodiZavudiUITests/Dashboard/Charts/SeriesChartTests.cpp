// The series chart as a widget: keys, focus and pointer, reduce motion, its accessible value and the
// cached layers.
#include "DodiZavudiUITests/Dashboard/Charts/ChartTestTabs.h"
#include "DodiZavudiUITests/UITestSupport.h"

#include "DodiZavudiKit/Chart/ChartDescription.h"
#include "DodiZavudiUI/Dashboard/Charts/SeriesChart.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using namespace ChartTest;

namespace {

// Drives a real chart in a shown window by sending it key, mouse and leave events, then reads its
// state back. Events are delivered synchronously, so a test can check the outcome on the next
// line; only the settling window needs the event loop to run. Each test makes its chart through
// the fixture, which parents it to the host window. Showing that window may already give the chart
// focus and so call its callbacks before the test holds the pointer.
class SeriesChartTest : public UITest::DashboardFixture {
protected:
    SeriesChart* chart(ChartTab tab, SeriesChartOptions options = {.height = 200})
    {
        auto* made = new SeriesChart(std::move(tab), std::move(options), &host.window);
        // At 416 wide the plot is 400 wide and starts at 8, which the pointer positions below are
        // worked out from.
        made->setGeometry(0, 0, 416, 200);
        host.show();
        return made;
    }

    // A key event reaches the widget marked as accepted and QWidget's default handler ignores it,
    // so the answer tells whether the key was taken.
    static bool keyAccepted(QWidget* widget, int key, bool repeat = false)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
        QCoreApplication::sendEvent(widget, &event);
        return event.isAccepted();
    }

    // Moves without a button reach only a widget that has mouse tracking on, so the hover tests
    // depend on the chart keeping it on.
    static void pointer(QWidget* widget, QPointF at)
    {
        QMouseEvent event(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }

    UITest::Host host{QSize(416, 200)};
};

} // namespace

// Arrows and Return are taken even with no point to go to, held down or not, while a key the chart
// has no use for is left to others.
TEST_F(SeriesChartTest, KeysOnAnEmptyChartAreConsumed)
{
    SeriesChart* empty = chart(tabOf("e", 0, {}));
    for (const int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Return}) {
        EXPECT_TRUE(keyAccepted(empty, key));
        EXPECT_TRUE(keyAccepted(empty, key, true));
    }
    EXPECT_EQ(empty->activeIndex(), std::nullopt);
    EXPECT_FALSE(keyAccepted(empty, Qt::Key_Up));
}

TEST_F(SeriesChartTest, KeyboardCursorThenThePointerTakesOver)
{
    QList<bool> focusReports;
    SeriesChart* c =
        chart(tabOf("t", 10, {series("a", ChartSeriesKind::line, wave(10, 5, 3))}),
              {.height = 200, .title = "Weight", .onKeyboardFocus = [&](bool f) { focusReports.append(f); }});
    // Shown, the window gave the chart focus: the cursor took the first point.
    ASSERT_TRUE(c->hasFocus());
    EXPECT_EQ(c->keyboardIndex(), 0);
    c->clearFocus();
    EXPECT_EQ(c->accessibleValue(), QStringLiteral("\u2014"));
    c->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(focusReports, (QList<bool>{true, false, true}));
    // Coming back by Tab shows no cursor, but its old index 0 is kept, so the Right key that
    // follows goes to 1.
    EXPECT_EQ(c->keyboardIndex(), std::nullopt);
    EXPECT_TRUE(keyAccepted(c, Qt::Key_Right));
    EXPECT_EQ(c->activeIndex(), 1);
    EXPECT_EQ(c->accessibleValue(), QStringLiteral("Day 2, Value 1"));
    c->repaint();
    EXPECT_TRUE(c->tooltipShown());
    // Return hides the keyboard tooltip and, pressed again, brings it back at the same point.
    EXPECT_TRUE(keyAccepted(c, Qt::Key_Return));
    EXPECT_EQ(c->keyboardIndex(), std::nullopt);
    EXPECT_TRUE(keyAccepted(c, Qt::Key_Return));
    EXPECT_EQ(c->keyboardIndex(), 1);

    // Over a point of the plot the pointer hides the keyboard tooltip; the cursor keeps its index.
    pointer(c, QPointF(8 + 400.0 * 5 / 9, 100));
    EXPECT_EQ(c->hoverIndex(), 5);
    EXPECT_FALSE(c->cursor().tooltipShown);
    EXPECT_EQ(c->cursor().index, 1);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(c, &leave);
    // Once the pointer leaves, the hidden cursor does not come back by itself; the next arrow key
    // shows it, stepping on from the kept index 1 to 2.
    EXPECT_EQ(c->activeIndex(), std::nullopt);
    EXPECT_TRUE(keyAccepted(c, Qt::Key_Right));
    EXPECT_EQ(c->activeIndex(), 2);

    // Assistive technology steps the same cursor.
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(c);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->text(QAccessible::Name), QStringLiteral("Weight"));
    element->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(c->activeIndex(), 3);
    EXPECT_EQ(element->text(QAccessible::Value), c->accessibleValue());
    element->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(c->activeIndex(), 2);
    // Described by its own texts; the cursor's point is the focused child, named by its value.
    EXPECT_EQ(element->text(QAccessible::Description), DodiZavudiKit::ChartDescription::of(c->tab()));
    EXPECT_FALSE(element->text(QAccessible::Description).isEmpty());
    ASSERT_EQ(element->childCount(), int(c->tab().points.size()));
    QAccessibleInterface* point = element->focusChild();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(element->indexOfChild(point), 2);
    // The child's name and the chart's value have to be the same text, so a reader hears the same
    // point either way.
    EXPECT_EQ(point->text(QAccessible::Name), c->accessibleValue());
    EXPECT_TRUE(point->state().focused);
    EXPECT_FALSE(element->child(3)->state().focused);
    const qsizetype reports = focusReports.size();
    // Deleted while it still has focus, when losing it could otherwise report to the callback once
    // more.
    delete c;
    EXPECT_EQ(focusReports.size(), reports) << "a chart calls nobody back as it goes";
}

TEST_F(SeriesChartTest, TheTooltipFollowsTheCursorAndAPaintMovesNothing)
{
    pin({}, false);
    SeriesChart* c = chart(tabOf("t", 10, {series("a", ChartSeriesKind::line, wave(10, 5, 3))}), {.height = 200});
    c->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(keyAccepted(c, Qt::Key_Right));
    EXPECT_TRUE(c->tooltipShown()) << "placed as the cursor moved, before any paint";
    ASSERT_TRUE(keyAccepted(c, Qt::Key_Right));
    // No events are processed between the two readings, so only a paint could have moved the
    // tooltip.
    const QPointF gliding = c->tooltipPosition();
    c->repaint();
    c->repaint();
    EXPECT_EQ(c->tooltipPosition(), gliding) << "painting twice moves nothing";
    c->clearFocus();
    EXPECT_FALSE(c->tooltipShown()) << "hidden as the cursor goes, before any paint";
}

// Five points lie 100 apart, so x 308 is the fourth, d3. The second press at x 2 is left of the
// plot and must report no day. The press alone selects; no release is sent.
TEST_F(SeriesChartTest, ClickSelectsTheDayUnderThePointer)
{
    QStringList days;
    SeriesChart* c = chart(tabOf("t", 5, {series("a", ChartSeriesKind::line, wave(5, 5, 3))}),
                           {.height = 200, .onSelectDay = [&](const QString& day) { days.append(day); }});
    for (const QPointF at : {QPointF(8 + 300, 50), QPointF(2, 50)}) {
        QMouseEvent press(QEvent::MouseButtonPress, at, c->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(c, &press);
    }
    EXPECT_EQ(days, QStringList{"d3"});
}

TEST_F(SeriesChartTest, ReduceMotionDrawsAtOnceAndHoverKeepsTheLayers)
{
    SeriesChart* c = chart(linesTab());
    EXPECT_DOUBLE_EQ(c->revealProgress(), 1);
    EXPECT_DOUBLE_EQ(c->barProgress(), 1);
    c->repaint();
    const int built = c->layerRebuilds();
    EXPECT_EQ(built, 2); // areas with bands, lines
    // Sweeps the pointer over the plot with a paint at each stop: the hover marks must be drawn
    // over the kept layers, not into them.
    for (int x = 20; x < 400; x += 40) {
        pointer(c, QPointF(x, 80));
        c->repaint();
    }
    EXPECT_EQ(c->layerRebuilds(), built);
    // Selecting a day likewise leaves the layers as they are.
    c->setSelectedDay(QStringLiteral("d4"));
    c->repaint();
    EXPECT_EQ(c->layerRebuilds(), built);
}

// While the brush moves the window, the layers are shifted to whole pixels; once it rests they are
// drawn again where the window lies between them.
TEST_F(SeriesChartTest, AMovingWindowShiftsTheLayersAndARestingOneIsDrawnWhereItLies)
{
    constexpr qsizetype n = 200;
    SeriesChart* c = chart(tabOf("t", n, {series("v", ChartSeriesKind::line, wave(n, 5, 3))}),
                           {.height = 200, .window = FocusRange(10, 40, n)});
    c->repaint();
    const int built = c->layerRebuilds();
    for (const qint64 lower : {11, 12}) {
        // The window keeps its 30 steps, so the scale stays the same and the layers can be
        // shifted. A step is 400 / 30 = 13.33 wide, so after two of them the window lies at 26.67,
        // between whole pixels.
        c->setWindow(FocusRange(lower, lower + 30, n));
        c->repaint();
    }
    EXPECT_EQ(c->layerRebuilds(), built);
    // Waiting runs the event loop so that the settle time can pass; the extra 50 milliseconds are
    // slack for a late timer.
    QTest::qWait(int(SeriesChartStyle::windowSettles.count()) + 50);
    c->repaint();
    EXPECT_EQ(c->layerRebuilds(), built + 1);
}

TEST_F(SeriesChartTest, AreaFillStaysInThePlot)
{
    // A y domain above 0: the fill towards 0 would reach into the tick row. A few points are filled as a
    // curve, thousands as a run a pixel column.
    for (const qsizetype points : {5, 3000}) {
        QList<std::optional<double>> values;
        // Values stay between 70 and 72, well inside the domain of 68 to 74, while 0 lies far
        // below the plot.
        for (qsizetype i = 0; i < points; ++i)
            values.append(70 + 2 * std::sin(double(i) / double(points) * 3));
        ChartTab tab = tabOf("t", points, {series("a", ChartSeriesKind::area, values, "#ff0000")}, {68, 74});
        // Without tick labels the row below the plot is bare, so any pixel there that differs from
        // the ground comes from the fill.
        tab.xTicks.clear();
        SeriesChart* c = chart(tab);
        const QImage image = c->grab().toImage();
        const QColor ground = image.pixelColor(200, 199);
        // The plot starts 6 down, and one more row is skipped to stay clear of its lower edge.
        for (int y = int(c->plotHeight()) + 6 + 1; y < 200; ++y)
            EXPECT_EQ(image.pixelColor(200, y), ground) << points << " points, y " << y;
        // Near the middle the curve runs close to 72, about a third of the way down, so half the
        // plot's height is already inside the fill.
        EXPECT_NE(image.pixelColor(200, int(c->plotHeight()) / 2), ground) << points << " points: the fill is drawn";
    }
}

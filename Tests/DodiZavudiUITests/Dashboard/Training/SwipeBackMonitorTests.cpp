/*
 * Checks when a sideways scroll gesture runs the back action and which wheel events still reach
 * the page. The fixture sends made-up scroll steps to the window's QWindow, from where Qt would
 * pass them on to the widgets, and the monitor can hold them back on the way. Tests mostly compare
 * two counts: actions, raised by the callback given to update(), and received, raised by the
 * probe's own wheel handler. Steps claimed as horizontal do not arrive, even when the gesture ends
 * without an action.
 */
#include "UITestSupport.h"

#include "DodiZavudiUI/Dashboard/Training/SwipeBackMonitor.h"
#include "Platform/Appearance.h"
#include "Platform/Defaults.h"

#include <QScrollArea>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

using DodiZavudiUI::SwipeBackMonitor;

namespace {

// A window that counts the wheel events reaching its widgets, with the monitor inside.
class WheelProbe : public QWidget {
public:
    int received = 0;

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        ++received;
        event->accept();
    }
};

// One wheel event of a gesture, with its deltas in pixels. A list from ScrollBegin to ScrollEnd
// plays a whole gesture.
struct Step {
    Qt::ScrollPhase phase;
    int dx;
    int dy;
};

class SwipeBackMonitorTest : public UITest::DashboardFixture {
protected:
    SwipeBackMonitorTest()
    {
        window.resize(400, 300);
        monitor = new SwipeBackMonitor(&window, appearance);
        monitor->update(true, [this] { ++actions; });
        // The window must be shown before the first step is sent: send() delivers to
        // windowHandle(), which is null until the native window exists.
        window.show();
        QCoreApplication::processEvents();
    }

    void send(const Step& step, bool inverted = false, QWidget* target = nullptr, QPoint at = QPoint(200, 150))
    {
        QWidget* to = target ? target : &window;
        // The angle delta is eight times the pixel delta, so both point the same way: a dx of -10
        // goes with an angle of -80.
        QWheelEvent event(at, to->mapToGlobal(at), QPoint(step.dx, step.dy), QPoint(step.dx * 8, step.dy * 8),
                          Qt::NoButton, Qt::NoModifier, step.phase, inverted);
        // sendEvent() returns once the event is handled, so the counts can be read right after it.
        QCoreApplication::sendEvent(to->windowHandle(), &event);
    }
    void play(const std::vector<Step>& steps, bool inverted = false)
    {
        for (const Step& step : steps)
            send(step, inverted);
    }

    // The user's setting for swiping between pages.
    void allowSwipe(bool allowed) { defaults.setBoolean(Platform::Appearance::swipeBetweenPagesKey, allowed); }

    // The order of these members matters. The defaults file lies in the folder and the appearance
    // reads the defaults; as members are destroyed in reverse, the watched window goes before the
    // settings its monitor was given.
    QTemporaryDir folder;
    Platform::Defaults defaults{folder.filePath(QStringLiteral("defaults.json"))};
    Platform::Appearance appearance{defaults};
    WheelProbe window;
    SwipeBackMonitor* monitor = nullptr;
    int actions = 0;
};

struct SwipeCase {
    const char* name;
    std::vector<Step> steps;
    bool inverted;
    int actions;
    int passed; // events that reached the page's widgets
};

// Fingers moving right go back; without natural scrolling that is a negative delta.
TEST_F(SwipeBackMonitorTest, GesturesGoBackOnceAtAPositiveEndPastTheThreshold)
{
    // Deltas add up from the first step on: -10 and -60 make 70, which is enough, while -10 and
    // -49 make 59, which is not. The first step that moves settles the direction: 5 down against
    // 10 across is still horizontal, 3 against 4 is not, and the 80 that follows cannot change
    // that. Steps without movement pass to the page until then, hence the 2 events passed in the
    // undecided case.
    const std::vector<SwipeCase> cases{
        {"right swipe", {{Qt::ScrollBegin, -10, 2}, {Qt::ScrollUpdate, -60, 0}, {Qt::ScrollEnd, 0, 0}}, false, 1, 0},
        {"natural scrolling", {{Qt::ScrollBegin, 10, 0}, {Qt::ScrollUpdate, 60, 0}, {Qt::ScrollEnd, 0, 0}}, true, 1, 0},
        {"2|dy| = |dx| is horizontal",
         {{Qt::ScrollBegin, -10, 5}, {Qt::ScrollUpdate, -60, 0}, {Qt::ScrollEnd, 0, 0}},
         false,
         1,
         0},
        {"zero deltas stay undecided",
         {{Qt::ScrollBegin, 0, 0}, {Qt::ScrollUpdate, 0, 0}, {Qt::ScrollUpdate, -70, 0}, {Qt::ScrollEnd, 0, 0}},
         false,
         1,
         2},
        {"vertical first decides the gesture",
         {{Qt::ScrollBegin, -4, 3}, {Qt::ScrollUpdate, -80, 0}, {Qt::ScrollEnd, 0, 0}},
         false,
         0,
         3},
        {"other direction", {{Qt::ScrollBegin, 10, 0}, {Qt::ScrollUpdate, 60, 0}, {Qt::ScrollEnd, 0, 0}}, false, 0, 0},
        {"short of the threshold",
         {{Qt::ScrollBegin, -10, 0}, {Qt::ScrollUpdate, -49, 0}, {Qt::ScrollEnd, 0, 0}},
         false,
         0,
         0},
        {"back and forth returns to zero",
         {{Qt::ScrollBegin, -40, 0}, {Qt::ScrollUpdate, -40, 0}, {Qt::ScrollUpdate, 80, 0}, {Qt::ScrollEnd, 0, 0}},
         false,
         0,
         0},
        {"momentum never tracks", {{Qt::ScrollMomentum, -100, 0}, {Qt::ScrollMomentum, -100, 0}}, false, 0, 2},
        {"mouse wheel never tracks", {{Qt::NoScrollPhase, -100, 0}}, false, 0, 1},
        {"momentum after a swipe passes",
         {{Qt::ScrollBegin, -70, 0}, {Qt::ScrollEnd, 0, 0}, {Qt::ScrollMomentum, -30, 0}},
         false,
         1,
         1},
        {"two gestures, two actions",
         {{Qt::ScrollBegin, -70, 0}, {Qt::ScrollEnd, 0, 0}, {Qt::ScrollBegin, -70, 0}, {Qt::ScrollEnd, 0, 0}},
         false,
         2,
         0},
    };
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the counts are reset. The cases share one monitor, so a new ScrollBegin has to
        // clear whatever the gesture before it left behind.
        actions = 0;
        window.received = 0;
        play(c.steps, c.inverted);
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(window.received, c.passed);
    }
}

TEST_F(SwipeBackMonitorTest, DisabledOrSettingOffLetsEveryEventPass)
{
    const std::vector<Step> swipe{{Qt::ScrollBegin, -10, 0}, {Qt::ScrollUpdate, -70, 0}, {Qt::ScrollEnd, 0, 0}};
    monitor->update(false, [this] { ++actions; });
    play(swipe);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(window.received, 3);

    monitor->update(true, [this] { ++actions; });
    // Changed after update() and without another call to it, so the monitor has to follow the
    // setting by itself.
    allowSwipe(false);
    play(swipe);
    EXPECT_EQ(actions, 0);
    // The count runs on through the test: three events from the disabled round and three from this
    // one.
    EXPECT_EQ(window.received, 6);

    allowSwipe(true);
    play(swipe);
    EXPECT_EQ(actions, 1);
}

// Turning the setting off ends the swipe under the fingers: its rest scrolls the page, its end goes nowhere.
TEST_F(SwipeBackMonitorTest, TurningTheSettingOffMidGestureStopsTheSwipe)
{
    // A travel of 80 is past the threshold, but the action waits for the end of the gesture, so
    // the setting can still stop it.
    play({{Qt::ScrollBegin, -10, 0}, {Qt::ScrollUpdate, -70, 0}});
    EXPECT_EQ(window.received, 0);
    allowSwipe(false);
    play({{Qt::ScrollUpdate, -20, 0}, {Qt::ScrollEnd, 0, 0}});
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(window.received, 2);

    // Back on, the next gesture is a swipe again.
    allowSwipe(true);
    play({{Qt::ScrollBegin, -10, 0}, {Qt::ScrollUpdate, -70, 0}, {Qt::ScrollEnd, 0, 0}});
    EXPECT_EQ(actions, 1);
}

// Disabling before a gesture's changes leaves the flag as it was: the gesture, decided vertical, stays so.
TEST_F(SwipeBackMonitorTest, DisabledEventsLeaveTheDecisionAlone)
{
    // Straight down, so the gesture is decided vertical.
    send({Qt::ScrollBegin, 0, 10});
    monitor->update(false, [this] { ++actions; });
    // Sent while disabled. Had the monitor judged this step, the gesture would now be horizontal,
    // and the 80 pixels that follow would run the action.
    send({Qt::ScrollBegin, -10, 0});
    monitor->update(true, [this] { ++actions; });
    play({{Qt::ScrollUpdate, -80, 0}, {Qt::ScrollEnd, 0, 0}});
    EXPECT_EQ(actions, 0);
}

TEST_F(SwipeBackMonitorTest, EventsOfAnotherWindowPass)
{
    WheelProbe other;
    other.resize(200, 200);
    other.show();
    QCoreApplication::processEvents();
    for (const Step& step :
         std::vector<Step>{{Qt::ScrollBegin, -10, 0}, {Qt::ScrollUpdate, -70, 0}, {Qt::ScrollEnd, 0, 0}})
        send(step, false, &other, QPoint(50, 50));
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(other.received, 3);
}

// A swipe over a view whose content is wider than its visible part by more than 1 pixel scrolls it.
TEST_F(SwipeBackMonitorTest, SidewaysScrollingViewsKeepTheirSwipe)
{
    // The view is 200 wide, so its content is 201 and then 202: one pixel over still goes back,
    // two pixels keep the swipe for the view.
    for (const auto& [extra, blocks] : std::vector<std::pair<int, bool>>{{1, false}, {2, true}}) {
        SCOPED_TRACE(extra);
        QScrollArea area(&window);
        area.setFrameShape(QFrame::NoFrame);
        // Without a frame or scroll bars the visible part is exactly 200 by 100, which makes the
        // overflow equal to extra.
        area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area.setGeometry(0, 0, 200, 100);
        auto* content = new QWidget;
        content->setFixedSize(200 + extra, 100);
        area.setWidget(content);
        area.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(SwipeBackMonitor::scrollsSideways(QPoint(50, 50), &window), blocks);
        // This point lies outside the view, where nothing scrolls sideways.
        EXPECT_FALSE(SwipeBackMonitor::scrollsSideways(QPoint(300, 200), &window));

        actions = 0;
        for (const Step& step :
             std::vector<Step>{{Qt::ScrollBegin, -10, 0}, {Qt::ScrollUpdate, -70, 0}, {Qt::ScrollEnd, 0, 0}})
            send(step, false, nullptr, QPoint(50, 50));
        EXPECT_EQ(actions, blocks ? 0 : 1);
    }
}

// Once the monitor is deleted the window must no longer lead to it: the three steps reach the page
// as plain scrolling and the callback stays silent.
TEST_F(SwipeBackMonitorTest, AGoneMonitorIsNeverCalled)
{
    delete monitor;
    play({{Qt::ScrollBegin, -10, 0}, {Qt::ScrollUpdate, -70, 0}, {Qt::ScrollEnd, 0, 0}});
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(window.received, 3);
}

} // namespace

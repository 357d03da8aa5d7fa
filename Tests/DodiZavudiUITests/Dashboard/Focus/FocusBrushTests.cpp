// The range brush: what a press grabs, where a drag takes the window, nudges, and that only changes
// are written.
#include "DodiZavudiUITests/UITestSupport.h"

#include "DodiZavudiUI/Dashboard/Focus/FocusBrush.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;

namespace {

// A brush 208 wide over 11 points: the grip of point i sits at x = 20 i.
class FocusBrushTest : public UITest::DashboardFixture {
protected:
    // Hands each write back to the brush as its bound range, as a real host would. Without that, a
    // second nudge would start from the old range again.
    FocusBrush* make(FocusRange range, qint64 count)
    {
        brush = new FocusBrush(
            range, count,
            [this](const FocusRange& written) {
                writes.append(written);
                brush->setRange(written, brush->count()); // the host's store takes it at once
            },
            &host.window);
        // The last of the 11 grips sits at 200 and ends at the brush's edge, 208, so a grip is 8
        // wide and ten steps of 20 lie between the first and the last.
        brush->setGeometry(0, 0, 208, 22);
        host.show();
        return brush;
    }

    // As in Qt's own move events, a move names no button as its cause and reports the held ones in
    // `buttons`.
    void mouse(QEvent::Type type, double x, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        QMouseEvent event(type, QPointF(x, 11), brush->mapToGlobal(QPointF(x, 11)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(brush, &event);
    }
    void drag(double from, double to)
    {
        mouse(QEvent::MouseButtonPress, from);
        mouse(QEvent::MouseMove, to);
        mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    // Returns whether the key was taken. An event the brush ignores comes back not accepted, which
    // tells a swallowed key from one that is passed on.
    bool key(int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, code, modifiers);
        QCoreApplication::sendEvent(brush, &event);
        return event.isAccepted();
    }

    UITest::Host host;
    FocusBrush* brush = nullptr;
    QList<FocusRange> writes;
};

} // namespace

TEST_F(FocusBrushTest, DragsMoveWhatThePressGrabbedFromItsGripNotFromThePointer)
{
    struct Case {
        const char* name;
        FocusRange start;
        double from, to;
        std::optional<FocusRange> written;
    };
    // In the first case the upper grip covers 120 to 128 and is pressed at 127. The pointer
    // travels 40, which is two points, so 6 becomes 8. In the band cases the window 2..6 keeps its
    // four steps and stops at 6..10 or 0..4.
    const Case cases[] = {
        {"upper grip, grabbed at its right edge", {2, 6, 11}, 127, 167, FocusRange(2, 8, 11)},
        {"lower grip past the upper stops there", {2, 6, 11}, 41, 200, FocusRange(6, 6, 11)},
        {"band keeps its width at the end", {2, 6, 11}, 80, 400, FocusRange(6, 10, 11)},
        {"band keeps its width at the start", {2, 6, 11}, 80, -300, FocusRange(0, 4, 11)},
        {"one point: the upper grip wins", {5, 5, 11}, 104, 144, FocusRange(5, 7, 11)},
        {"one point at the end: the lower grip wins", {10, 10, 11}, 204, 164, FocusRange(8, 10, 11)},
        {"the track left of the window", {2, 6, 11}, 10, 100, std::nullopt},
        {"the track right of the window", {2, 6, 11}, 180, 100, std::nullopt},
        {"a press without moving", {2, 6, 11}, 125, 125, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writes.clear();
        make(c.start, 11);
        drag(c.from, c.to);
        if (c.written) {
            ASSERT_FALSE(writes.isEmpty());
            // Compares the last write, as a drag may write several times on its way.
            EXPECT_EQ(writes.last(), *c.written);
        } else {
            EXPECT_TRUE(writes.isEmpty());
        }
        EXPECT_FALSE(brush->dragging());
        delete brush;
    }
}

TEST_F(FocusBrushTest, ARangeOfOtherPointsShowsAllAndTheFirstEditWritesTheBrushesCount)
{
    // The range counts 5 points but the brush has 11, so its indexes mean nothing here and the
    // brush shows 0..10 instead.
    make(FocusRange(1, 3, 5), 11);
    EXPECT_EQ(brush->current(), FocusRange(0, 10, 11));
    EXPECT_TRUE(key(Qt::Key_Left)); // the whole window cannot move, but it is not the bound range
    EXPECT_EQ(writes, (QList<FocusRange>{FocusRange(0, 10, 11)}));
    // The upper grip is now at 200. Pulling it 40 to the left takes off two points, from 10 to 8.
    drag(204, 164);
    EXPECT_EQ(writes.last(), FocusRange(0, 8, 11));
}

TEST_F(FocusBrushTest, ArrowsNudgeUntilTheEndAndAreSwallowedWithModifiers)
{
    // The window 7..9 has room for one step to the right. The second Right is still accepted, so
    // it does not reach the parent as a key of its own.
    make(FocusRange(7, 9, 11), 11);
    EXPECT_TRUE(key(Qt::Key_Right));
    EXPECT_TRUE(key(Qt::Key_Right)); // at the end: nothing more to write
    EXPECT_EQ(writes, (QList<FocusRange>{FocusRange(8, 10, 11)}));
    for (const auto modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier})
        EXPECT_TRUE(key(Qt::Key_Left, modifier));
    EXPECT_EQ(writes.size(), 1);
    EXPECT_TRUE(key(Qt::Key_Left));
    EXPECT_EQ(writes.last(), FocusRange(7, 9, 11));
    // Up means nothing to the brush and stays free for others.
    EXPECT_FALSE(key(Qt::Key_Up));
}

TEST_F(FocusBrushTest, AssistiveAdjustingActsLikeTheArrows)
{
    make(FocusRange(2, 4, 11), 11);
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(brush);
    ASSERT_NE(element, nullptr);
    ASSERT_NE(element->actionInterface(), nullptr);
    // Increase does the same as Right and decrease the same as Left: 2..4 becomes 3..5 and then
    // returns.
    element->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(writes.last(), FocusRange(3, 5, 11));
    element->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(writes.last(), FocusRange(2, 4, 11));
}

TEST_F(FocusBrushTest, TheCursorTellsWhatAPressWouldGrab)
{
    make(FocusRange(2, 6, 11), 11);
    // Hovering with no button held. For the window 2..6 the lower grip covers 40 to 48, so 44 is
    // on it, 80 is on the band between the grips and 10 is on the bare track.
    mouse(QEvent::MouseMove, 44, Qt::NoButton);
    EXPECT_EQ(brush->cursor().shape(), Qt::SizeHorCursor);
    mouse(QEvent::MouseMove, 80, Qt::NoButton);
    EXPECT_EQ(brush->cursor().shape(), Qt::OpenHandCursor);
    mouse(QEvent::MouseMove, 10, Qt::NoButton);
    EXPECT_EQ(brush->cursor().shape(), Qt::ArrowCursor);
}

// The route slider: its keys, its drag and what assistive technology reads and adjusts.
#include "DodiZavudiUITests/UITestSupport.h"

#include "DodiZavudiUI/Dashboard/Workout/RouteSlider.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;

namespace {

class RouteSliderTest : public UITest::DashboardFixture {
protected:
    // The default width of 212 leaves 200 points of travel for a thumb 12 points wide.
    RouteSlider* slider(int width = 212)
    {
        auto* made = new RouteSlider(&host.window);
        made->setName(QStringLiteral("Position"));
        made->setGeometry(0, 0, width, 12);
        host.show();
        return made;
    }

    // Sends the key straight to the widget, so no focus is needed. Qt offers an ignored key to the
    // parent widgets too, so false means that none of them took it either.
    static bool accepted(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                         bool repeat = false)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), repeat);
        QCoreApplication::sendEvent(widget, &event);
        return event.isAccepted();
    }

    UITest::Host host{QSize(240, 40)};
};

} // namespace

TEST_F(RouteSliderTest, KeysStepWithinTheRange)
{
    struct Case {
        qint64 from;
        int key;
        qint64 to;
    };
    // Values are thousandths of the track. Arrows step by 1 and page keys by 100, both held to 0
    // to 1000: 950 plus a page gives 1000, and 50 minus a page gives 0.
    const Case cases[] = {
        {0, Qt::Key_Left, 0},      {0, Qt::Key_Down, 0},         {0, Qt::Key_Right, 1},
        {0, Qt::Key_Up, 1},        {0, Qt::Key_PageUp, 100},     {950, Qt::Key_PageUp, 1000},
        {50, Qt::Key_PageDown, 0}, {500, Qt::Key_PageDown, 400}, {0, Qt::Key_End, 1000},
        {640, Qt::Key_Home, 0},    {1000, Qt::Key_Right, 1000},  {321, Qt::Key_Left, 320},
    };
    RouteSlider* made = slider();
    for (const Case& c : cases) {
        made->setRatio(double(c.from) / 1000);
        // Made after the starting value is set, so it counts the key's change alone.
        QSignalSpy moved(made, &RouteSlider::ratioChanged);
        EXPECT_TRUE(accepted(made, c.key)) << c.key;
        EXPECT_EQ(made->value(), c.to) << c.from << " key " << c.key;
        // The three cases that push against an end still accept the key but send no signal.
        EXPECT_EQ(moved.count(), c.from == c.to ? 0 : 1) << "written only when it differs";
    }
    made->setRatio(0.2);
    EXPECT_TRUE(accepted(made, Qt::Key_Right, Qt::NoModifier, true)) << "key repeat steps too";
    EXPECT_EQ(made->value(), 201);
}

TEST_F(RouteSliderTest, ModifiedKeysPassOn)
{
    RouteSlider* made = slider();
    made->setRatio(0.5);
    // Sixteen combinations of modifier and key, none of which may be taken or move the value.
    for (const Qt::KeyboardModifier modifier :
         {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier})
        for (const int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_End}) {
            EXPECT_FALSE(accepted(made, key, modifier)) << key;
            EXPECT_EQ(made->value(), 500);
        }
    EXPECT_FALSE(accepted(made, Qt::Key_A));
    // Arrow keys of the number pad carry the keypad flag and still step.
    EXPECT_TRUE(accepted(made, Qt::Key_Right, Qt::KeypadModifier));
    EXPECT_EQ(made->value(), 501);
}

TEST_F(RouteSliderTest, DragSetsThousandthsAlongTheTrack)
{
    RouteSlider* made = slider(212); // 200 points of travel between the thumb's half widths
    QSignalSpy moved(made, &RouteSlider::ratioChanged);
    // The ratio is the distance past the thumb's half width over the travel: (106 - 6) / 200 gives
    // 0.5, and x = 56 gives 0.25.
    UITest::press(made, {106, 6});
    EXPECT_EQ(made->value(), 500);
    EXPECT_EQ(made->thumbCentre(), 106);
    UITest::move(made, {56, 6}, Qt::LeftButton);
    EXPECT_EQ(made->ratio(), 0.25);
    // Far beyond the widget, so the ratio is held at 1 and the thumb's centre at 6 + 200 = 206.
    UITest::move(made, {400, 6}, Qt::LeftButton);
    EXPECT_EQ(made->ratio(), 1);
    EXPECT_EQ(made->thumbCentre(), 206) << "the thumb stays on the track";
    UITest::release(made, {400, 6});
    // One for the press and one for each move; the release changes nothing.
    EXPECT_EQ(moved.count(), 3);

    // As wide as the thumb itself, so the travel is 0 and there is no distance to divide by. A
    // press then gives 0, whatever the ratio was.
    RouteSlider* tiny = slider(12);
    tiny->setRatio(0.7);
    UITest::press(tiny, {11, 6});
    EXPECT_EQ(tiny->ratio(), 0);
}

TEST_F(RouteSliderTest, OpenHandOnlyOverTheThumb)
{
    RouteSlider* made = slider(212);
    // A new slider stands at 0 with its thumb centred on x = 6, so this point is on the thumb and
    // x = 150 is bare track.
    UITest::move(made, {6, 6});
    EXPECT_EQ(made->cursor().shape(), Qt::OpenHandCursor);
    UITest::move(made, {150, 6});
    EXPECT_EQ(made->cursor().shape(), Qt::ArrowCursor);
    // Brings the open hand back first, so that leaving has something to reset.
    UITest::move(made, {6, 6});
    UITest::leave(made);
    EXPECT_EQ(made->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(RouteSliderTest, AssistiveTechnologyReadsAndAdjustsByFifty)
{
    RouteSlider* made = slider();
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(made);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::Slider);
    EXPECT_EQ(element->text(QAccessible::Name), QStringLiteral("Position"));
    EXPECT_EQ(element->childCount(), 0);
    QAccessibleValueInterface* value = element->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->maximumValue().toInt(), 1000);
    EXPECT_EQ(value->minimumValue().toInt(), 0);

    made->setRatio(0.123);
    EXPECT_EQ(element->text(QAccessible::Value), QStringLiteral("123")) << "the number without a spoken position";
    made->setSpoken(QStringLiteral("12:30, 2.1 km"));
    EXPECT_EQ(element->text(QAccessible::Value), QStringLiteral("12:30, 2.1 km"));
    made->setSpoken(std::nullopt);

    QAccessibleActionInterface* actions = element->actionInterface();
    ASSERT_NE(actions, nullptr);
    QSignalSpy moved(made, &RouteSlider::ratioChanged);
    // Setting the ratio from code sends no signal, which is why the count below is 2 and not 3.
    made->setRatio(0.96);
    // 960 plus 50 would be 1010, so the value stops at 1000. The second increase finds it there,
    // and the decrease goes to 950.
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(made->value(), 1000);
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(made->value(), 1000);
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(value->currentValue().toInt(), 950);
    EXPECT_EQ(moved.count(), 2) << "a step that changes nothing reports nothing";

    // Assistive technology writes thousandths, on the same scale as the minimum and maximum above,
    // so 250 becomes a ratio of 0.25.
    value->setCurrentValue(250);
    EXPECT_EQ(made->ratio(), 0.25);
}

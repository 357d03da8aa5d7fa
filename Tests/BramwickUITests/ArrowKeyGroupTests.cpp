/*
 * Walks keyboard focus through a window the way a user would, by sending Tab, arrow and picking
 * keys to whichever widget has focus. A group of segments or sidebar rows has to act as a single
 * tab stop: Tab goes in at one member and out past the rest, while the arrows move within it.
 * Focus and choice are kept apart, so the tests watch the focused widget and the picking signal
 * separately.
 */
#include "BramwickUI/Controls/Segmented.h"
#include "BramwickUI/Family/FamilySidebarList.h"
#include "BramwickUI/Family/FamilyTextLine.h"
#include "KitTestSupport.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>

using namespace BramwickUI;

namespace {

// A window of a button, a three-segment row with the middle one selected, and another button.
class ArrowKeys : public KitTest::KitFixture {
protected:
    // Full keyboard access is pinned before the widgets are made, so the tab stops don't depend on
    // the machine's own setting. The layout hands the three widgets to the window, which deletes
    // them.
    void SetUp() override
    {
        Platform::AppearanceState keyboard;
        keyboard.fullKeyboardAccess = true;
        pin(keyboard);
        auto* row = new QHBoxLayout(&window);
        before = new QPushButton(QStringLiteral("Before"));
        segmented = new Segmented(
            {{1, QStringLiteral("7 days")}, {2, QStringLiteral("30 days")}, {3, QStringLiteral("1 year")}}, 2);
        after = new QPushButton(QStringLiteral("After"));
        for (QWidget* widget :
             {static_cast<QWidget*>(before), static_cast<QWidget*>(segmented), static_cast<QWidget*>(after)})
            row->addWidget(widget);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // The key goes where the application would send it: to the focused widget.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        KitTest::key(QApplication::focusWidget(), key, false, modifiers);
    }
    // Counts from 0, while the ids given to the row count from 1: segment(1) is the selected one
    // with id 2.
    Segment* segment(int index) const { return segmented->segments().at(index); }

    QWidget window;
    QPushButton* before = nullptr;
    Segmented* segmented = nullptr;
    QPushButton* after = nullptr;
};

TEST_F(ArrowKeys, TabEntersTheRowAtTheSelectedSegmentAndLeavesPastTheWholeRow)
{
    before->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), segment(1));
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), segment(1));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);
}

TEST_F(ArrowKeys, ArrowsMoveFocusWrapAndSkipDisabledSegmentsWithoutPicking)
{
    QSignalSpy picked(segmented, &Segmented::selected);
    segment(1)->setFocus(Qt::TabFocusReason);
    struct Step {
        int key;
        int focused;
    };
    // With the first segment off, moves wrap between indexes 1 and 2. Right from 2 passes over 0
    // and lands on 1, Left from 1 passes over 0 and lands on 2, and Home stops at 1, the first one
    // enabled.
    segment(0)->setEnabled(false);
    const Step steps[] = {{Qt::Key_Right, 2}, {Qt::Key_Right, 1}, {Qt::Key_Left, 2}, {Qt::Key_Home, 1},
                          {Qt::Key_End, 2},   {Qt::Key_Down, 1},  {Qt::Key_Up, 2}};
    for (const Step& step : steps) {
        press(step.key);
        EXPECT_EQ(QApplication::focusWidget(), segment(step.focused)) << step.key;
    }
    EXPECT_EQ(picked.count(), 0);
    press(Qt::Key_Space);
    ASSERT_EQ(picked.count(), 1);
    // The signal carries the id, not the index: the last step left focus on index 2, whose id is
    // 3.
    EXPECT_EQ(picked.first().first(), QVariant(3));
    // The row is entered again where the user left it.
    after->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), segment(2));
}

TEST_F(ArrowKeys, SidebarRowsAreOneTabStopWithTheirFocusRingShown)
{
    // Lives on the stack although the window becomes its parent. It is destroyed when the test
    // body ends, before the fixture's window, and so leaves the window's children instead of being
    // deleted twice.
    FamilySidebarList list;
    list.addSection(std::nullopt);
    for (const char* tag : {"overview", "sleep", "body"})
        list.addRow(QString::fromLatin1(tag),
                    new FamilyTextLine(QString::fromLatin1(tag), 13, QFont::Normal, FamilyTextLine::secondary()));
    // The middle row is selected, so entering by Tab shows that focus goes to the selection and
    // not to the first row.
    list.setSelection(QStringLiteral("sleep"));
    window.layout()->addWidget(&list);
    list.show();
    // Rows added to a shown list appear on the next turn of the event loop.
    QCoreApplication::processEvents();
    after->setFocus(Qt::OtherFocusReason);
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), list.rowFor(QStringLiteral("sleep")));
    // Drawn before focus arrives, as the picture to compare the ring against.
    const QImage plain = KitTest::drawn(list.rowFor(QStringLiteral("body")));
    press(Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), list.rowFor(QStringLiteral("body")));
    EXPECT_NE(KitTest::drawn(list.rowFor(QStringLiteral("body"))), plain) << "the focused row draws its ring";
    QSignalSpy picked(&list, &FamilySidebarList::picked);
    press(Qt::Key_Return);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.first().first().toString(), QStringLiteral("body"));
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), before) << "past the last row, round to the window's first stop";
}

} // namespace

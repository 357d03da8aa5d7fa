/*
 * Gives one key press at a time to a focused button in a fresh window and checks whether the
 * window that SettingsKeyboardClose was installed on has closed.
 */
#include "DodiZavudiApp/Settings/SettingsKeyboardClose.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A control that uses Escape itself, as an open list or a search field does.
class EscapeTaker : public QPushButton {
protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // An accepted key event stops here, while an ignored one travels on to the parent widget.
        if (event->key() == Qt::Key_Escape)
            event->accept();
        else
            QPushButton::keyPressEvent(event);
    }
};

struct KeyCase {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // True sends the key to the EscapeTaker, false to the plain button.
    bool onTaker;
    bool closes;
};

TEST(SettingsKeyboardClose, CtrlWClosesAndEscapeClosesWhenNothingInsideTookIt)
{
    const KeyCase cases[] = {
        {"Ctrl+W", Qt::Key_W, Qt::ControlModifier, false, true},
        {"Ctrl+W in a control that takes Escape", Qt::Key_W, Qt::ControlModifier, true, true},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, false, true},
        {"Escape taken by a control", Qt::Key_Escape, Qt::NoModifier, true, false},
        {"Shift+Escape", Qt::Key_Escape, Qt::ShiftModifier, false, false},
        {"W alone", Qt::Key_W, Qt::NoModifier, false, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* plain = new QPushButton(QStringLiteral("plain"));
        auto* taker = new EscapeTaker;
        layout->addWidget(plain);
        layout->addWidget(taker);
        DodiZavudiApp::SettingsKeyboardClose::install(&window);
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        QWidget* target = c.onTaker ? static_cast<QWidget*>(taker) : plain;
        // Key events are judged by where they start, so the control under test also gets the
        // focus.
        target->setFocus();
        QTest::keyClick(target, c.key, c.modifiers);
        // Closing only hides this window, which lives on the stack. For Escape on the taker closes
        // is false, so it must still be visible.
        EXPECT_EQ(!window.isVisible(), c.closes);
    }
}

} // namespace

#include "DodiZavudiUI/Dashboard/Style/KeyboardInputTracker.h"

#include <QCoreApplication>
#include <QEvent>

namespace DodiZavudiUI {

KeyboardInputTracker& KeyboardInputTracker::shared()
{
    static auto* tracker = new KeyboardInputTracker;
    return *tracker;
}

KeyboardInputTracker::KeyboardInputTracker() : QObject(QCoreApplication::instance())
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool KeyboardInputTracker::eventFilter(QObject* watched, QEvent* event)
{
    // Each input event reaches the filter once per receiver it travels through; the value settles on
    // the first.
    switch (event->type()) {
    case QEvent::KeyPress:
        setKeyboard(true);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        setKeyboard(false);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void KeyboardInputTracker::setKeyboard(bool keyboard)
{
    if (m_keyboard == keyboard)
        return;
    m_keyboard = keyboard;
    Q_EMIT lastInputWasKeyboardChanged(keyboard);
}

} // namespace DodiZavudiUI

/*
 * Adds two keyboard ways to close a window, both ending in QWidget::close(): a shortcut and an
 * event filter, set up together by install().
 */
#include "DodiZavudiApp/Settings/SettingsKeyboardClose.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

namespace DodiZavudiApp {

// The object is a child of the window, so Qt deletes it along with the window.
void SettingsKeyboardClose::install(QWidget* window) { new SettingsKeyboardClose(window); }

SettingsKeyboardClose::SettingsKeyboardClose(QWidget* window) : QObject(window), m_window(window)
{
    auto* close = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), window);
    connect(close, &QShortcut::activated, window, &QWidget::close);
    // Key presses nobody inside accepted travel up to the window.
    window->installEventFilter(this);
}

bool SettingsKeyboardClose::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Escape with a modifier such as Shift falls through; returning true ends the handling of
        // the key here.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            m_window->close();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace DodiZavudiApp

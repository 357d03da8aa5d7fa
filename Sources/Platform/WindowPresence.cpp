/*
 * Answers questions about a window's presence from Qt's state at the time of each call, storing
 * nothing, and relays application state and focus changes as changed.
 */
#include "Platform/WindowPresence.h"

#include <QGuiApplication>

namespace Platform {

WindowPresence& WindowPresence::system()
{
    // Owned by the application object, so it must be first requested while that exists.
    static DesktopWindowPresence* presence = new DesktopWindowPresence(qApp);
    return *presence;
}

DesktopWindowPresence::DesktopWindowPresence(QObject* parent) : WindowPresence(parent)
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &WindowPresence::changed);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &WindowPresence::changed);
}

bool DesktopWindowPresence::isVisible(const QWindow* window) const
{
    if (!window || !window->isVisible())
        return false;
    // A minimised window can still report isVisible as true, hence the second test.
    const QWindow::Visibility visibility = window->visibility();
    return visibility != QWindow::Hidden && visibility != QWindow::Minimized;
}

bool DesktopWindowPresence::isMain(const QWindow* window) const
{
    // A dialog in front of the window leaves it the main one.
    for (const QWindow* focus = QGuiApplication::focusWindow(); focus; focus = focus->transientParent()) {
        // With a dialog focused, the first step misses and its transient parent matches. Without a
        // focus window the answer is false.
        if (focus == window)
            return true;
    }
    return false;
}

bool DesktopWindowPresence::isApplicationActive() const
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

} // namespace Platform

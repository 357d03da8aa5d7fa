/*
 * Passes requests to bring a window forward on to QWindow through one shared instance without
 * state; a null window is ignored.
 */
#include "Platform/WindowFront.h"

namespace Platform {

WindowFront& WindowFront::system()
{
    static DesktopWindowFront front;
    return front;
}

void DesktopWindowFront::unminimise(QWindow* window)
{
    // Clears only the minimised bit, so a maximised window comes back maximised.
    if (window && (window->windowStates() & Qt::WindowMinimized))
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
}

void DesktopWindowFront::activate(QWindow* window)
{
    if (window)
        window->requestActivate();
}

void DesktopWindowFront::raise(QWindow* window)
{
    if (window)
        window->raise();
}

} // namespace Platform

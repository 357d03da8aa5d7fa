/*
 * Brings a window to the front, at once with front or from the event loop with show, which also
 * runs a callback, restores a minimised window and raises again one turn later. The deferred steps
 * hold the window by a guarded pointer and stop if it is gone. They hold the front object by
 * reference, so it must outlive them.
 */
#include "BramwickUI/Family/FamilyWindowFront.h"

#include "Platform/WindowFront.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace BramwickUI::FamilyWindowFront {

namespace {
QWindow* shownHandle(QWidget* window)
{
    // Shown first, since a widget that was never shown may have no window handle yet.
    if (!window->isVisible())
        window->show();
    return window->windowHandle();
}

void raiseLater(QPointer<QWidget> window, Platform::WindowFront& front)
{
    QTimer::singleShot(0, [window, &front] {
        if (window)
            front.raise(window->windowHandle());
    });
}
} // namespace

void show(QWidget* window, std::function<void()> willShow)
{
    show(window, std::move(willShow), Platform::WindowFront::system());
}

void show(QWidget* window, std::function<void()> willShow, Platform::WindowFront& front)
{
    QTimer::singleShot(0, [guard = QPointer<QWidget>(window), willShow = std::move(willShow), &front] {
        if (!guard)
            return;
        if (willShow)
            willShow();
        // Tested again because the callback may have deleted the window.
        if (!guard)
            return;
        if (guard->isMinimized())
            front.unminimise(guard->windowHandle());
        QWindow* handle = shownHandle(guard);
        front.activate(handle);
        front.raise(handle);
        front.raise(handle);
        raiseLater(guard, front);
    });
}

void front(QWidget* window) { front(window, Platform::WindowFront::system()); }

void front(QWidget* window, Platform::WindowFront& front)
{
    QWindow* handle = shownHandle(window);
    front.activate(handle);
    front.raise(handle);
    front.raise(handle);
}

} // namespace BramwickUI::FamilyWindowFront

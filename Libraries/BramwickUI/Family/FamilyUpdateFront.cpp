/*
 * Activates the application and raises updater windows around an update check. A window counts as
 * the updater's when its class name matches a shared list of prefixes. The entry points run the
 * caller's callback first, activate, and raise after a delay; check also puts its start off until
 * the event loop runs again. Timers hold the front object by reference, so it must outlive them.
 */
#include "BramwickUI/Family/FamilyUpdateFront.h"

#include "Platform/WindowFront.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace BramwickUI::FamilyUpdateFront {

namespace {
// Activating the application means activating its front window, when it has one.
void activateApplication(Platform::WindowFront& front)
{
    if (QWidget* active = QApplication::activeWindow())
        front.activate(active->windowHandle());
}

void raise(QWidget* window, Platform::WindowFront& front)
{
    front.activate(window->windowHandle());
    front.raise(window->windowHandle());
    front.raise(window->windowHandle());
}

void raiseUpdaterWindows(Platform::WindowFront& front)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && isUpdaterWindow(window))
            raise(window, front);
    }
}
} // namespace

QStringList& updaterClassPrefixes()
{
    // One list for the whole process, returned by reference so that it can be filled. While it is
    // empty, no window matches.
    static QStringList prefixes;
    return prefixes;
}

bool isUpdaterClassName(const QString& name)
{
    // For "Kit.UpdateAlert" only "UpdateAlert" is compared, so the prefix "Kit" does not match. A
    // name of nothing but dots is compared whole.
    const QStringList pieces = name.split(u'.', Qt::SkipEmptyParts);
    const QString last = pieces.isEmpty() ? name : pieces.last();
    for (const QString& prefix : std::as_const(updaterClassPrefixes())) {
        // An empty prefix is skipped because every string starts with it.
        if (!prefix.isEmpty() && last.startsWith(prefix, Qt::CaseSensitive))
            return true;
    }
    return false;
}

bool isUpdaterWindow(const QWidget* window)
{
    return isUpdaterClassName(QString::fromLatin1(window->metaObject()->className()));
}

void check(std::function<void()> willShow, std::function<void()> checkAction, Platform::WindowFront& front)
{
    QTimer::singleShot(0, [willShow = std::move(willShow), checkAction = std::move(checkAction), &front] {
        if (willShow)
            willShow();
        activateApplication(front);
        if (checkAction)
            checkAction();
        // Looks up the active window again, as the check may have changed it.
        activateApplication(front);
        QTimer::singleShot(delay, [&front] { raiseUpdaterWindows(front); });
    });
}

void bringForward(std::function<void()> willShow, Platform::WindowFront& front)
{
    if (willShow)
        willShow();
    activateApplication(front);
    QTimer::singleShot(delay, [&front] { raiseUpdaterWindows(front); });
}

void bringModalForward(std::function<void()> willShow, Platform::WindowFront& front)
{
    if (willShow)
        willShow();
    activateApplication(front);
    // The modal window is looked up when the timer fires, so one opened during the delay is found
    // too.
    QTimer::singleShot(delay, [&front] {
        if (QWidget* modal = QApplication::activeModalWidget())
            raise(modal, front);
    });
}

} // namespace BramwickUI::FamilyUpdateFront

/*
 * Brings a window forward without blocking while it is still being made. Each attempt looks for
 * the window and then shows it, gives up, or schedules the next attempt with one try fewer,
 * handing the callbacks on.
 */
#include "DodiZavudiApp/Window/WindowFront.h"

#include "BramwickUI/Family/FamilyWindowFront.h"

#include <QApplication>
#include <QWidget>

namespace DodiZavudiApp {

// Does nothing when no window is visible.
void WindowFront::activateApplication()
{
    // An application is active through one of its windows: the first one on screen.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) {
            BramwickUI::FamilyWindowFront::front(window);
            return;
        }
    }
}

void WindowFront::bringWhenReady(int tries, std::function<QWidget*()> find, Platform::Clock& clock,
                                 std::function<void(QWidget*)> show, std::function<void()> activateApp)
{
    // Looking comes before counting, so 0 tries still look once, and 3 tries look at 0, 100, 200
    // and 300 ms.
    if (QWidget* window = find()) {
        if (show)
            show(window);
        else
            BramwickUI::FamilyWindowFront::show(window);
        return;
    }
    if (tries < 1) {
        if (activateApp)
            activateApp();
        else
            activateApplication();
        return;
    }
    // The lambda is mutable so that it can move the callbacks on, which leaves it fit for one run
    // only. The clock is held by reference and must outlive the pending retry.
    clock.schedule(retryDelay, [tries, find = std::move(find), &clock, show = std::move(show),
                                activateApp = std::move(activateApp)]() mutable {
        bringWhenReady(tries - 1, std::move(find), clock, std::move(show), std::move(activateApp));
    });
}

} // namespace DodiZavudiApp

/*
 * Raises a window after a short pause and marks the time around it as the application's own doing.
 * The mark ends by timer or when it is taken, whichever comes first.
 */
#include "DodiZavudiApp/Shell/DockActivation.h"

#include "BramwickUI/Family/FamilyWindowFront.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace DodiZavudiApp {

QWidget* DockActivation::chooseWindow(QWidget* front)
{
    if (front)
        return front;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window->isVisible() && (type == Qt::Window || type == Qt::Dialog) &&
            !window->windowFlags().testFlag(Qt::FramelessWindowHint))
            return window;
    }
    return nullptr;
}

void DockActivation::activateAfterSwitch(QWidget* front)
{
    // Tells a window destroyed during the pause, where nothing is raised, from none given, where
    // one is chosen.
    QPointer<QWidget> given(front);
    const bool hadWindow = front != nullptr;
    QTimer::singleShot(switchDelayMs, &m_context, [this, given, hadWindow] {
        if (hadWindow && !given)
            return;
        // Set before raising, so a reopen caused by it already finds the mark.
        m_pending = true;
        if (QWidget* window = chooseWindow(given))
            BramwickUI::FamilyWindowFront::front(window);
        QTimer::singleShot(pendingMs, &m_context, [this] { m_pending = false; });
    });
}

bool DockActivation::takeSelfOpenPending() { return std::exchange(m_pending, false); }

} // namespace DodiZavudiApp

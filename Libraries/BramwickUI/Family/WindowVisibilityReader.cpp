/*
 * Tracks whether the native window behind a widget is on screen and signals changes. Events on the
 * widget lead to watchWindow, which moves the filter and connections to the current QWindow.
 * Events and signals of that window lead to reportCurrent, which compares with the last reported
 * value and emits only on a difference.
 */
#include "BramwickUI/Family/WindowVisibilityReader.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace BramwickUI {

WindowVisibilityReader::WindowVisibilityReader(QWidget* watched) : QObject(watched), m_watched(watched)
{
    watched->installEventFilter(this);
    watchWindow();
}

void WindowVisibilityReader::watchWindow()
{
    // A widget not yet shown may have no window handle; m_window then stays null until a later
    // event leads here again.
    QWindow* window = m_watched && m_watched->window() ? m_watched->window()->windowHandle() : nullptr;
    if (window == m_window)
        return;
    // Without this the old window would go on triggering reports after the widget moved.
    if (m_window) {
        m_window->removeEventFilter(this);
        disconnect(m_window, nullptr, this, nullptr);
    }
    m_window = window;
    if (m_window) {
        m_window->installEventFilter(this);
        connect(m_window, &QWindow::windowStateChanged, this, &WindowVisibilityReader::reportCurrent);
        connect(m_window, &QWindow::visibleChanged, this, &WindowVisibilityReader::reportCurrent);
    }
    // The window's own state settles first.
    QTimer::singleShot(0, this, &WindowVisibilityReader::reportCurrent);
}

void WindowVisibilityReader::reportCurrent()
{
    const bool visible = m_window && m_window->isExposed() && !(m_window->windowStates() & Qt::WindowMinimized);
    if (visible == m_visible)
        return;
    m_visible = visible;
    Q_EMIT visibleChanged(visible);
}

bool WindowVisibilityReader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watched && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show ||
                                 event->type() == QEvent::WinIdChange))
        watchWindow();
    else if (watched == m_window && event->type() == QEvent::Expose)
        QTimer::singleShot(0, this, &WindowVisibilityReader::reportCurrent);
    return QObject::eventFilter(watched, event);
}

} // namespace BramwickUI

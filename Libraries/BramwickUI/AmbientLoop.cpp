/*
 * Ties a looping Animation to whether its widget can be seen. Events of the widget and its window,
 * and the clock's instantChanged signal, all lead to refresh(), which compares the wanted state
 * with the running one and acts only on a difference.
 */
#include "BramwickUI/AmbientLoop.h"

#include <QEvent>
#include <QWidget>

namespace BramwickUI {

AmbientLoop::AmbientLoop(QWidget* widget, std::chrono::milliseconds cycle, AnimationClock& clock)
    : m_widget(widget), m_cycle(cycle), m_loop(clock)
{
    m_loop.setFramesPerSecond(framesPerSecond);
    // Looks up m_onStep on each step, so the action may be set or replaced after construction.
    m_loop.setOnStep([this] {
        if (m_onStep)
            m_onStep();
    });
    widget->installEventFilter(this);
    watchWindow();
    connect(&clock, &AnimationClock::instantChanged, this, &AmbientLoop::refresh);
}

bool AmbientLoop::seen() const
{
    return !m_loop.clock().instant() && m_widget->isVisible() &&
           !(m_widget->window()->windowState() & Qt::WindowMinimized);
}

void AmbientLoop::refresh()
{
    const bool reduced = m_loop.clock().instant();
    if (seen()) {
        // A paused cycle goes on where it stood, so everything stepped by it keeps its phase.
        if (isRunning())
            return;
        // The old value goes in as the phase, and startLoop() moves its start time back to match.
        m_loop.startLoop(m_cycle, m_loop.value());
    } else {
        // On a switch to instant mode the clock has stopped the loop before it signals, so
        // isRunning() is already false here. A value other than 0 is then what still brings it to
        // rest.
        if (!isRunning() && !(reduced && m_loop.value() != 0))
            return;
        m_loop.stop();
        if (reduced)
            m_loop.jumpTo(0);
    }
    if (m_onStep)
        m_onStep();
}

void AmbientLoop::watchWindow()
{
    QWidget* top = m_widget->window();
    // A widget that is its own window already has the filter from the constructor.
    if (top == m_window || top == m_widget)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = top;
    top->installEventFilter(this);
}

bool AmbientLoop::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
    case QEvent::ParentChange:
        // A new parent can mean a new window, which must be watched before visibility is judged.
        if (watched == m_widget)
            watchWindow();
        refresh();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace BramwickUI

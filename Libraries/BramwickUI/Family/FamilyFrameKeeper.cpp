/*
 * Watches the window's events and writes its geometry after 500 ms without a move or resize: each
 * such event on a visible window cancels m_pending and schedules it anew. Hiding the window writes
 * at once if a write is still due.
 */
#include "BramwickUI/Family/FamilyFrameKeeper.h"

#include "Platform/Defaults.h"

#include <QEvent>
#include <QWidget>

namespace BramwickUI {

FamilyFrameKeeper::FamilyFrameKeeper(QWidget* window, QString key, Platform::Defaults& defaults, Platform::Clock& clock)
    : QObject(window), m_window(window), m_key(std::move(key)), m_defaults(defaults), m_clock(clock)
{
    window->installEventFilter(this);
}

// The scheduled call holds this, so it must not outlive the keeper.
FamilyFrameKeeper::~FamilyFrameKeeper() { m_pending.cancel(); }

bool FamilyFrameKeeper::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        if (m_window->isVisible()) {
            m_pending.cancel();
            m_pending = m_clock.schedule(settle, [this] { save(); });
        }
        break;
    case QEvent::Hide:
        if (!m_pending.isCancelled())
            save();
        break;
    default:
        break;
    }
    return false;
}

void FamilyFrameKeeper::save()
{
    // Also marks the change as saved, so a hide that follows does not write again.
    m_pending.cancel();
    m_defaults.setData(m_key, m_window->saveGeometry());
}

} // namespace BramwickUI

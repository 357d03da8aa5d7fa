/*
 * Watches the window's events and settles pending layouts on an update request, before the window
 * itself handles that request and paints.
 */
#include "BramwickUI/Layout/LayoutBeforePaint.h"

#include "BramwickUI/Layout/SettlePendingLayouts.h"

#include <QEvent>
#include <QWidget>

namespace BramwickUI {

void LayoutBeforePaint::install(QWidget* window)
{
    if (window && !window->findChild<LayoutBeforePaint*>(QString(), Qt::FindDirectChildrenOnly))
        new LayoutBeforePaint(window);
}

LayoutBeforePaint::LayoutBeforePaint(QWidget* window) : QObject(window) { window->installEventFilter(this); }

bool LayoutBeforePaint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::UpdateRequest)
        settlePendingLayouts();
    // The request is passed on, not consumed, so the paint still follows.
    return QObject::eventFilter(watched, event);
}

} // namespace BramwickUI

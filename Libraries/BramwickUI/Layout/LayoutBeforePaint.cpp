#include "BramwickUI/Layout/LayoutBeforePaint.h"

#include <QCoreApplication>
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
    if (m_settling) {
        if (event->type() == QEvent::LayoutRequest)
            ++m_handled;
    } else if (event->type() == QEvent::UpdateRequest) {
        settle();
    }
    return QObject::eventFilter(watched, event);
}

void LayoutBeforePaint::settle()
{
    // Each round hands out only the requests posted before it; the application's filter counts them
    // wherever in the window they go.
    m_settling = true;
    QCoreApplication::instance()->installEventFilter(this);
    for (int round = 0; round < maxRounds; ++round) {
        m_handled = 0;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (m_handled == 0)
            break;
    }
    QCoreApplication::instance()->removeEventFilter(this);
    m_settling = false;
}

} // namespace BramwickUI

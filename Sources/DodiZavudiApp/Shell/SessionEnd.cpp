/*
 * Filters the application's own events so that a quit request starts the delegate's shut-down
 * instead of ending the event loop at once.
 */
#include "DodiZavudiApp/Shell/SessionEnd.h"

#include "DodiZavudiApp/Shell/AppDelegate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace DodiZavudiApp {

SessionEnd::SessionEnd(AppDelegate& delegate, QObject* parent) : QObject(parent), m_delegate(delegate)
{
    QCoreApplication::instance()->installEventFilter(this);
}

SessionEnd::~SessionEnd()
{
    // The application object may already be gone when this one is destroyed.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool SessionEnd::eventFilter(QObject* watched, QEvent* event)
{
    // Once the shut-down runs, its own end of the event loop passes.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit && !m_delegate.terminating()) {
        m_delegate.terminate();
        // Swallowing the event keeps the event loop running while the delegate shuts down.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace DodiZavudiApp

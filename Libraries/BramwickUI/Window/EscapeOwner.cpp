/*
 * Routes Escape through one event filter on the application. A claim is a QObject child of its
 * widget, so the claims of a window can be found by searching its children, and they go when their
 * widgets do. The filter asks for the winning claim at both the shortcut override and the key
 * press, and stops the event only when there is one.
 */
#include "BramwickUI/Window/EscapeOwner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace BramwickUI {

namespace {

quint64 nextOrder()
{
    static quint64 counter = 0;
    return ++counter;
}

} // namespace

EscapeClaim::EscapeClaim(QWidget* widget, Layer layer, std::function<void()> action)
    : QObject(widget), m_widget(widget), m_layer(layer), m_action(std::move(action)), m_order(nextOrder())
{
    EscapeOwner::instance();
}

bool EscapeClaim::holds(const QWidget* target) const
{
    if (!m_active || !m_widget->isVisible() || !m_widget->isEnabled())
        return false;
    // A field's claim needs the target to be its widget or inside it; the other layers accept any
    // target here, and current checks the window.
    return m_layer != Layer::field || m_widget == target || m_widget->isAncestorOf(target);
}

void EscapeClaim::run() const
{
    if (m_action)
        m_action();
}

EscapeOwner& EscapeOwner::instance()
{
    // The QPointer clears itself when the application deletes its child, so it is not left
    // dangling.
    static QPointer<EscapeOwner> owner;
    if (!owner) {
        owner = new EscapeOwner(qApp);
        qApp->installEventFilter(owner);
    }
    return *owner;
}

EscapeClaim* EscapeOwner::current(QWidget* target)
{
    if (!target)
        return nullptr;
    QWidget* window = target->window();
    EscapeClaim* best = nullptr;
    for (EscapeClaim* claim : window->findChildren<EscapeClaim*>()) {
        // Claims of a dialog parented to this window are the dialog's.
        if (!claim->holds(target) || claim->widget()->window() != window)
            continue;
        // Layers compare in the order the enum lists them. A popup of order 3 beats a modal of
        // order 7; between modals of orders 4 and 7, the second wins.
        if (!best || claim->layer() > best->layer() ||
            (claim->layer() == best->layer() && claim->order() > best->order()))
            best = claim;
    }
    return best;
}

bool EscapeOwner::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
        return false;
    // An object that is not a widget casts to null, for which current returns no claim, so its
    // event passes on.
    auto* widget = qobject_cast<QWidget*>(watched);
    EscapeClaim* claim = current(widget);
    if (!claim)
        return false;
    event->accept();
    // The override only reserves the key; the press that follows runs the claim.
    if (type == QEvent::KeyPress)
        claim->run();
    return true;
}

} // namespace BramwickUI

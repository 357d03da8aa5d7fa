/*
 * Moves the Tab stops of a late-added widget to the place the widget tree gives them. The stop to
 * follow is found by climbing from the widget and searching earlier siblings backwards at each
 * level. The widget's own stops are then gathered from the focus chain and linked behind it one
 * after another.
 */
#include "BramwickUI/TreeTabOrder.h"

#include <QList>
#include <QWidget>

namespace BramwickUI {

namespace {

// TabFocus is one bit of StrongFocus and WheelFocus, so widgets with those policies count too.
bool isTabStop(const QWidget* widget) { return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus; }

// The last Tab stop within `widget`, itself included, depth first; none when it holds none.
QWidget* lastStopWithin(QWidget* widget)
{
    const QObjectList& children = widget->children();
    // A widget comes before its children in this order, so the children are searched first, from
    // the last back, and the widget itself is the answer only when none of them holds a stop.
    for (auto child = children.crbegin(); child != children.crend(); ++child)
        if (auto* childWidget = qobject_cast<QWidget*>(*child); childWidget && !childWidget->isWindow())
            if (QWidget* stop = lastStopWithin(childWidget))
                return stop;
    return isTabStop(widget) ? widget : nullptr;
}

// The last Tab stop before `widget` in its window's tree, depth first.
QWidget* stopBefore(QWidget* widget)
{
    for (QWidget* at = widget; at && !at->isWindow(); at = at->parentWidget()) {
        QWidget* parent = at->parentWidget();
        const QObjectList& siblings = parent->children();
        for (qsizetype i = siblings.indexOf(at) - 1; i >= 0; --i)
            if (auto* sibling = qobject_cast<QWidget*>(siblings[i]); sibling && !sibling->isWindow())
                if (QWidget* stop = lastStopWithin(sibling))
                    return stop;
        // No earlier sibling holds a stop, so the parent, which comes just before its children, is
        // next.
        if (isTabStop(parent))
            return parent;
    }
    return nullptr;
}

} // namespace

void followTreeInTabOrder(QWidget* madeLate)
{
    QWidget* previous = stopBefore(madeLate);
    // With no stop before it, the widget keeps the order it has.
    if (!previous)
        return;
    // Collected before any linking, because setTabOrder changes the chain being walked; the stops
    // keep their order among themselves.
    QList<QWidget*> stops;
    QWidget* window = madeLate->window();
    for (QWidget* widget = window->nextInFocusChain(); widget != window; widget = widget->nextInFocusChain())
        if ((widget == madeLate || madeLate->isAncestorOf(widget)) && isTabStop(widget))
            stops.append(widget);
    for (QWidget* stop : stops) {
        QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
}

} // namespace BramwickUI

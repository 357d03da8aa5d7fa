#include "BramwickUI/FirstControl.h"

#include <QWidget>

namespace BramwickUI {

bool focusFirstControl(QWidget* within)
{
    // The Tab order follows the order the widgets were made in, which can put a control far down
    // the page first: the first control is the one seen first, top to bottom, then leading edge first.
    const QWidget* window = within->window();
    QWidget* first = nullptr;
    QPoint firstAt;
    for (QWidget* widget = within->nextInFocusChain(); widget && widget != within;
         widget = widget->nextInFocusChain()) {
        if (!within->isAncestorOf(widget) || !widget->isVisibleTo(window) || !widget->isEnabled() ||
            widget->focusProxy() || (widget->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            continue;
        const QPoint at = widget->mapTo(within, QPoint(0, 0));
        const bool layoutLeftToRight = within->layoutDirection() == Qt::LeftToRight;
        const bool earlier =
            !first || at.y() < firstAt.y() ||
            (at.y() == firstAt.y() && (layoutLeftToRight ? at.x() < firstAt.x() : at.x() > firstAt.x()));
        if (earlier) {
            first = widget;
            firstAt = at;
        }
    }
    if (first)
        first->setFocus(Qt::TabFocusReason);
    return first != nullptr;
}

} // namespace BramwickUI

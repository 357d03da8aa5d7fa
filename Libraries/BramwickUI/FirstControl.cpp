#include "BramwickUI/FirstControl.h"

#include <QWidget>

namespace BramwickUI {

bool focusFirstControl(QWidget* within)
{
    const QWidget* window = within->window();
    for (QWidget* widget = within->nextInFocusChain(); widget && widget != within; widget = widget->nextInFocusChain()) {
        if (within->isAncestorOf(widget) && widget->isVisibleTo(window) && widget->isEnabled() && !widget->focusProxy() &&
            (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
            widget->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

} // namespace BramwickUI

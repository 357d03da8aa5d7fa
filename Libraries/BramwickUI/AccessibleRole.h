#pragma once

#include <QAccessible>

class QWidget;

namespace BramwickUI {

// Gives a plain widget the role assistive technology reads it by where Qt's own would say too little:
// a label that is a heading, a window that is a frame or a dialog. A plain-text label keeps its text as
// its name.
// Set it before the widget is first asked for its accessible interface (in its constructor).
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

} // namespace BramwickUI

#pragma once

#include <QAccessible>

class QWidget;

namespace BramwickUI {

// Gives a plain widget the role assistive technology reads it by where Qt's own would say too little:
// a label that is a heading, a window that is a frame or a dialog. A plain-text label keeps its text as
// its name.
// Set it in the widget's constructor, before assistive technology has met the widget.
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

} // namespace BramwickUI

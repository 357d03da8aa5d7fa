#pragma once

class QWidget;

namespace BramwickUI {

// Gives keyboard focus to the first control inside the widget, the topmost (then leading) of those
// that are shown, enabled and take Tab focus; false when there is none.
bool focusFirstControl(QWidget* within);

} // namespace BramwickUI

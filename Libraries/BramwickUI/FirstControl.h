#pragma once

class QWidget;

namespace BramwickUI {

// Gives keyboard focus to the first control inside the widget, in Tab order, that is shown, enabled
// and takes Tab focus; false when there is none.
bool focusFirstControl(QWidget* within);

} // namespace BramwickUI

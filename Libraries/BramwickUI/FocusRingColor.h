#pragma once

#include <QColor>

class QWidget;

namespace BramwickUI {

// The kit's focus ring colour for a control: the theme's accent, made lighter or darker where needed
// so it stands out at least 3:1 from every surface a control can sit on (window, card, sidebar).
QColor focusRingColor(const QWidget* widget);

} // namespace BramwickUI

#pragma once

#include "BramwickUI/Controls/IconButton.h"

namespace BramwickUI {

// The icon-only "xmark" button of panels and overlays, in mist with the link pointer. Escape presses it
// while its window is active.
IconButton* makeCloseButton(const QString& label, QWidget* parent);

} // namespace BramwickUI

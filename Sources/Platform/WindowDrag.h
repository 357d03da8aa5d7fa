#pragma once

class QWidget;

namespace Platform {

// Moving and zooming a window from its content, for windows whose content stands in for a title
// bar. Both work on X11 and Wayland (the move must start from a press handler).
namespace WindowDrag {
// Starts the window system's interactive move of the widget's window; false when it cannot.
bool startMove(const QWidget* widget);
// The platform's zoom: toggles the window between maximised and its own size.
void toggleZoom(const QWidget* widget);
} // namespace WindowDrag

// The menu title of the system's Copy command, from Qt's own translations; "Copy" when none.
namespace MenuTitles {
QString copy();
}

} // namespace Platform

#pragma once

class QWindow;
class QString;

namespace Platform {

// Moving and zooming a window from its content, for windows whose content stands in for a title
// bar. Both work on X11 and Wayland (the move must start from a press handler).
namespace WindowDrag {
// Starts the window system's interactive move; false when it cannot.
bool startMove(QWindow* window);
// The platform's zoom: toggles the window between maximised and its own size.
void toggleZoom(QWindow* window);
} // namespace WindowDrag

// The menu title of the system's Copy command, from Qt's own translations; "Copy" when none.
namespace MenuTitles {
QString copy();
}

} // namespace Platform

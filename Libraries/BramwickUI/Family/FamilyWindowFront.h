#pragma once

#include <functional>

class QWidget;

namespace Platform {
class WindowFront;
}

namespace BramwickUI {

// Brings a window reliably to the front and gives it the focus, also from the background or out of
// the minimised state. The compositor may refuse activation (Wayland without a token); raising still
// happens where the desktop allows it.
namespace FamilyWindowFront {

// Returns at once. On the next turn of the event loop: `willShow`, un-minimise, show, activate, raise,
// raise; one turn later it raises once more. A window deleted meanwhile is skipped.
void show(QWidget* window, std::function<void()> willShow = {});
void show(QWidget* window, std::function<void()> willShow, Platform::WindowFront& front);
// The same steps at once, without `willShow` and without un-minimising.
void front(QWidget* window);
void front(QWidget* window, Platform::WindowFront& front);

} // namespace FamilyWindowFront
} // namespace BramwickUI

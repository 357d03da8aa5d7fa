#pragma once

class QWidget;

namespace DodiZavudiApp {

// Brings the application to the front after a background start ends. Linux has no activation policy
// and no Finder to hand the activation to, so the window is raised after the same short pause; the
// pending mark stays so a reopen that this causes is not taken for the user's.
struct DockActivation {
    static constexpr int switchDelayMs = 150;
    static constexpr int pendingMs = 1000;

    static void activateAfterSwitch(QWidget* front = nullptr);
    // Reads and clears the mark.
    static bool takeSelfOpenPending();
    static bool selfOpenPending();
    // The window to bring forward: the given one, the active one, else the first visible titled window.
    static QWidget* chooseWindow(QWidget* front);
};

} // namespace DodiZavudiApp

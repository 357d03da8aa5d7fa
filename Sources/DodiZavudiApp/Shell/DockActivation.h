#pragma once

#include <QObject>

class QWidget;

namespace DodiZavudiApp {

// Brings the application to the front after a background start ends. Linux has no activation policy
// and no Finder to hand the activation to, so the window is raised after the same short pause; the
// pending mark stays so a reopen that this causes is not taken for the user's. The mark and the
// pause belong to their owner: neither outlives it.
class DockActivation {
public:
    static constexpr int switchDelayMs = 150;
    static constexpr int pendingMs = 1000;

    void activateAfterSwitch(QWidget* front = nullptr);
    // Reads and clears the mark.
    bool takeSelfOpenPending();
    bool selfOpenPending() const { return m_pending; }
    // The window to bring forward: the given one, the active one, else the first visible titled window.
    static QWidget* chooseWindow(QWidget* front);

private:
    bool m_pending = false;
    // Receives the timers; gone with the activation, so none of them runs later.
    QObject m_context;
};

} // namespace DodiZavudiApp

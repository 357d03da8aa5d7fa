#pragma once

#include <QWindow>

namespace Platform {

// Bringing a window to the front. On X11 activation is a _NET_ACTIVE_WINDOW request and on Wayland an
// XDG activation request; either may be refused by the compositor, which is not an error.
class WindowFront {
public:
    virtual ~WindowFront() = default;

    virtual void unminimise(QWindow* window) = 0;
    virtual void activate(QWindow* window) = 0;
    virtual void raise(QWindow* window) = 0;

    static WindowFront& system();
};

class DesktopWindowFront final : public WindowFront {
public:
    void unminimise(QWindow* window) override;
    void activate(QWindow* window) override;
    void raise(QWindow* window) override;
};

} // namespace Platform

#pragma once

#include <QList>
#include <QPointer>
#include <QString>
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

// For tests: records each step with its window, touching no window.
class RecordingWindowFront final : public WindowFront {
public:
    struct Step {
        QString name;
        QPointer<QWindow> window;
    };

    void unminimise(QWindow* window) override { steps.append({QStringLiteral("unminimise"), window}); }
    void activate(QWindow* window) override { steps.append({QStringLiteral("activate"), window}); }
    void raise(QWindow* window) override { steps.append({QStringLiteral("raise"), window}); }

    QStringList names() const
    {
        QStringList list;
        for (const Step& step : steps)
            list.append(step.name);
        return list;
    }

    QList<Step> steps;
};

} // namespace Platform

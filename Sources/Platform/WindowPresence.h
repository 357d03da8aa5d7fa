#pragma once

#include <QObject>
#include <QWindow>

namespace Platform {

// Whether a window is on screen, the one in front, and whether the application is active. `changed`
// follows the application's state and the focus window; a window's own show, hide and minimise reach
// whoever watches that window's events.
class WindowPresence : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool isVisible(const QWindow* window) const = 0;
    virtual bool isMain(const QWindow* window) const = 0;
    virtual bool isApplicationActive() const = 0;

    static WindowPresence& system();

Q_SIGNALS:
    void changed();
};

class DesktopWindowPresence final : public WindowPresence {
    Q_OBJECT

public:
    explicit DesktopWindowPresence(QObject* parent = nullptr);

    bool isVisible(const QWindow* window) const override;
    bool isMain(const QWindow* window) const override;
    bool isApplicationActive() const override;
};

} // namespace Platform

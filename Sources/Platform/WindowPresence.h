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

// For tests: answers as told, for every window, and signals each change.
class FakeWindowPresence final : public WindowPresence {
    Q_OBJECT

public:
    using WindowPresence::WindowPresence;

    bool isVisible(const QWindow*) const override { return m_visible; }
    bool isMain(const QWindow*) const override { return m_main; }
    bool isApplicationActive() const override { return m_active; }

    void set(bool visible, bool main, bool active)
    {
        m_visible = visible;
        m_main = main;
        m_active = active;
        Q_EMIT changed();
    }

private:
    bool m_visible = true;
    bool m_main = true;
    bool m_active = true;
};

} // namespace Platform

/*
 * Holds one visible, main and active state and gives it for whichever window is asked about, null
 * included. A new state goes in through set, which stores all three values before it signals, so a
 * slot reads no mix.
 */
#pragma once

#include "Platform/WindowPresence.h"

namespace Platform {

// Answers as told, for every window, and signals each change.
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

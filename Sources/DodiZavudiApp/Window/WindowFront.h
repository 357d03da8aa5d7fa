#pragma once

#include "Platform/Clock.h"

#include <functional>

class QWidget;

namespace DodiZavudiApp {

// Brings forward a window that may not exist yet because it is still being made: looks for it every
// 0.1 s, `tries` more times, and when it never shows, merely activates the application.
struct WindowFront {
    static constexpr std::chrono::milliseconds retryDelay{100};

    static void bringWhenReady(int tries, std::function<QWidget*()> find,
                               Platform::Clock& clock = Platform::Clock::system(),
                               std::function<void(QWidget*)> show = {}, std::function<void()> activateApp = {});
    static void activateApplication();
};

} // namespace DodiZavudiApp

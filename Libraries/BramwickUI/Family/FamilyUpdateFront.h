#pragma once

#include <QStringList>

#include <chrono>
#include <functional>

class QWidget;

namespace Platform {
class WindowFront;
}

namespace BramwickUI {

// Puts the windows of the software-update framework in front. This build has no such framework, so
// the class-name prefixes are empty until one is put in place; the timing and order stay the same.
namespace FamilyUpdateFront {

inline constexpr std::chrono::milliseconds delay{150};

QStringList& updaterClassPrefixes();
// The last dotted part of the name begins with one of the prefixes (case-sensitive).
bool isUpdaterClassName(const QString& name);
bool isUpdaterWindow(const QWidget* window);

// Next turn: willShow, activate, the check, activate; 0.15 s later the framework's visible windows.
void check(std::function<void()> willShow, std::function<void()> checkAction, Platform::WindowFront& front);
// At once: willShow and activation; 0.15 s later the framework's visible windows.
void bringForward(std::function<void()> willShow, Platform::WindowFront& front);
// The same for the application's modal window, whatever its class.
void bringModalForward(std::function<void()> willShow, Platform::WindowFront& front);

} // namespace FamilyUpdateFront
} // namespace BramwickUI

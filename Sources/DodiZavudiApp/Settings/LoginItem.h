#pragma once

#include "BramwickUI/Family/FamilyLoginSection.h"

namespace Platform {
class LaunchAtLogin;
}

namespace DodiZavudiApp {

// The application's launch at login, as the general page shows and changes it.
namespace LoginItem {

bool canRegister(const Platform::LaunchAtLogin& login);
BramwickUI::FamilyLoginState status(const Platform::LaunchAtLogin& login);
// True when the item ends as asked. Switching on where the application may not register fails.
bool set(Platform::LaunchAtLogin& login, bool on);

} // namespace LoginItem

} // namespace DodiZavudiApp

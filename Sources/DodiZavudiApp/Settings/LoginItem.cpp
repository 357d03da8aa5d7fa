/*
 * Translates the platform's launch entry into the state the login section shows, and switches it.
 */
#include "DodiZavudiApp/Settings/LoginItem.h"

#include "Platform/LaunchAtLogin.h"

namespace DodiZavudiApp::LoginItem {

bool canRegister(const Platform::LaunchAtLogin& login) { return login.canRegister(); }

BramwickUI::FamilyLoginState status(const Platform::LaunchAtLogin& login)
{
    return login.isEnabled() ? BramwickUI::FamilyLoginState::on : BramwickUI::FamilyLoginState::off;
}

bool set(Platform::LaunchAtLogin& login, bool on)
{
    if (on && !canRegister(login))
        return false;
    // An entry already in the wanted state counts as success and is not written again.
    if (on == login.isEnabled())
        return true;
    return login.setEnabled(on);
}

} // namespace DodiZavudiApp::LoginItem

#pragma once

#include "DodiZavudiApp/Settings/Components/SettingsPage.h"
#include "DodiZavudiApp/Settings/SettingsPageFactory.h"

#include "Platform/LaunchAtLogin.h"

#include <QCoro/QCoroTask>

namespace BramwickUI {
class FamilyColorSchemePicker;
class FamilyLoginSection;
class FamilyToggleStyle;
} // namespace BramwickUI

namespace DodiZavudiApp {

class ChoicePicker;

// The application-wide choices: launch at login, language and look, the way back into the setup,
// route maps, the window of personal bests, online workout extras and the family's shared look.
class GeneralSection : public SettingsPage {
    Q_OBJECT

public:
    explicit GeneralSection(const SettingsPageContext& context, QWidget* parent = nullptr);

private:
    void refresh();
    void refreshLogin();
    QCoro::Task<> setLogin(bool on);

    Platform::Defaults& m_defaults;
    Platform::LaunchAtLogin m_launch;
    bool m_loginFailed = false;
    BramwickUI::FamilyLoginSection* m_login;
    ChoicePicker* m_language;
    BramwickUI::FamilyColorSchemePicker* m_scheme;
    ChoicePicker* m_bests;
    BramwickUI::FamilyToggleStyle* m_extras;
};

} // namespace DodiZavudiApp

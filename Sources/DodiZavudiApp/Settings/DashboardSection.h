#pragma once

#include "DodiZavudiApp/Settings/Components/SettingsPage.h"

#include <functional>

namespace BramwickUI {
class CapsuleButtonStyle;
class FamilyToggleStyle;
} // namespace BramwickUI

namespace DodiZavudiApp {

// The dashboard's own setting, hints about gaps in a source's data, and the way into customising
// the widget board.
class DashboardSection : public SettingsPage {
    Q_OBJECT

public:
    DashboardSection(DodiZavudiKit::SettingsStore& store, std::function<void()> customize, QWidget* parent = nullptr);

private:
    void refresh();

    BramwickUI::FamilyToggleStyle* m_gapHints;
};

} // namespace DodiZavudiApp

#pragma once

#include "DodiZavudiApp/Settings/Components/SettingsPage.h"

namespace BramwickUI {
class CapsuleButtonStyle;
}

namespace DodiZavudiApp {

class SettingsLabel;

// The workouts folder page: the chosen folder, a button to choose another, a short help.
class WorkoutsSection : public SettingsPage {
    Q_OBJECT

public:
    explicit WorkoutsSection(DodiZavudiKit::SettingsStore& store, QWidget* parent = nullptr);

private:
    void refresh();

    SettingsLabel* m_folder;
    BramwickUI::CapsuleButtonStyle* m_choose;
};

} // namespace DodiZavudiApp

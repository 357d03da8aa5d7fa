#pragma once

#include "DodiZavudiApp/Settings/Components/SettingsPage.h"

namespace BramwickUI {
class CapsuleButtonStyle;
}

namespace DodiZavudiApp {

class SettingsLabel;

// The page for Samsung Health and Health Connect exports: they go to the same inbox folder as Apple
// Health's, so it shows that folder, the diagnostic after a failed import and the export steps.
class AndroidSection : public SettingsPage {
    Q_OBJECT

public:
    explicit AndroidSection(DodiZavudiKit::SettingsStore& store, QWidget* parent = nullptr);

private:
    void refresh();

    SettingsLabel* m_folder;
    BramwickUI::CapsuleButtonStyle* m_choose;
    BramwickUI::CapsuleButtonStyle* m_diagnostic;
};

} // namespace DodiZavudiApp

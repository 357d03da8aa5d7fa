#pragma once

#include "DodiZavudiApp/Settings/Components/SettingsPage.h"

namespace BramwickUI {
class CapsuleButtonStyle;
}

namespace DodiZavudiApp {

class CoreModel;

// The privacy notes, the export of all data into a chosen folder, backups and deleting all data.
class PrivacySection : public SettingsPage {
    Q_OBJECT

public:
    PrivacySection(CoreModel& model, DodiZavudiKit::SettingsStore& store, QWidget* parent = nullptr);

private:
    void refresh();
    void buildDeletion();

    BramwickUI::CapsuleButtonStyle* m_export;
    // None while the shared data key is unavailable.
    BramwickUI::CapsuleButtonStyle* m_delete = nullptr;
    QWidget* m_deletion = nullptr;
    bool m_builtFor = false;
};

} // namespace DodiZavudiApp

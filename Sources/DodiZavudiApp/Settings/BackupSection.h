/*
 * Declares the form section that starts the backup flows and mirrors whether one may start or is
 * running.
 */
#pragma once

#include "DodiZavudiApp/Settings/Components/SettingsFormSection.h"

namespace DodiZavudiKit {
class SettingsStore;
}

namespace BramwickUI {
class CapsuleButtonStyle;
}

namespace DodiZavudiApp {

class CoreModel;

// Creating and restoring a password-protected backup, from the privacy page.
class BackupSection : public SettingsFormSection {
    Q_OBJECT

public:
    BackupSection(CoreModel& model, DodiZavudiKit::SettingsStore& store, QWidget* parent = nullptr);

    bool showsProgress() const;

private:
    void refresh();

    // Model and store are borrowed, not owned, so both must outlive the section and its click
    // handlers.
    CoreModel& m_model;
    DodiZavudiKit::SettingsStore& m_store;
    QWidget* m_spinner;
    BramwickUI::CapsuleButtonStyle* m_restore;
    BramwickUI::CapsuleButtonStyle* m_create;
};

} // namespace DodiZavudiApp

#pragma once

#include "DodiZavudiApp/Settings/Components/SettingsPage.h"

namespace BramwickUI {
class CapsuleButtonStyle;
class Disclosure;
} // namespace BramwickUI

namespace DodiZavudiApp {

class ImportStateSection;
class SettingsLabel;

// The Apple Health page: the inbox folder and how to set it up, the import under way, re-reading the
// inbox, and the help on exporting from the phone with the Shortcuts route.
class AppleHealthSection : public SettingsPage {
    Q_OBJECT

public:
    explicit AppleHealthSection(DodiZavudiKit::SettingsStore& store, QWidget* parent = nullptr);

    bool shortcutExpanded() const;

private:
    QWidget* helpSection();
    void refresh();
    // The Shortcuts steps and sample of the core's guide.
    QWidget* shortcutGuide();

    SettingsLabel* m_folder;
    BramwickUI::CapsuleButtonStyle* m_iCloud;
    BramwickUI::CapsuleButtonStyle* m_choose;
    BramwickUI::CapsuleButtonStyle* m_reread;
    ImportStateSection* m_importState;
    BramwickUI::Disclosure* m_shortcut = nullptr;
};

} // namespace DodiZavudiApp

#pragma once

#include "DodiZavudiApp/Settings/Components/SettingsPage.h"

namespace BramwickUI {
class CapsuleButtonStyle;
}

namespace DodiZavudiApp {

class CodeBox;
class KeyEntry;
class SettingsLabel;

// The Ultrahuman page: save or replace the API token, disconnect, fetch, and read the core's field
// report of the account.
class UltrahumanSection : public SettingsPage {
    Q_OBJECT

public:
    explicit UltrahumanSection(DodiZavudiKit::SettingsStore& store, QWidget* parent = nullptr);

private:
    void refresh();

    SettingsLabel* m_connection;
    KeyEntry* m_key;
    BramwickUI::CapsuleButtonStyle* m_disconnect;
    BramwickUI::CapsuleButtonStyle* m_fields;
    CodeBox* m_report;
};

} // namespace DodiZavudiApp

#pragma once

#include "DodiZavudiApp/Settings/Components/SettingsPage.h"

namespace BramwickUI {
class CapsuleButtonStyle;
}

namespace DodiZavudiApp {

class KeyEntry;
class SettingsLabel;

// The intervals.icu page: the personal API key, fetch and disconnect, and where the key is found.
class IntervalsSection : public SettingsPage {
    Q_OBJECT

public:
    explicit IntervalsSection(DodiZavudiKit::SettingsStore& store, QWidget* parent = nullptr);

private:
    void refresh();

    SettingsLabel* m_connection;
    KeyEntry* m_key;
    BramwickUI::CapsuleButtonStyle* m_disconnect;
};

} // namespace DodiZavudiApp

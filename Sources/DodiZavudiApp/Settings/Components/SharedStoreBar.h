#pragma once

#include "DodiZavudiApp/Settings/Components/SettingsBar.h"

namespace DodiZavudiKit {
class SettingsStore;
}

namespace DodiZavudiApp {

class SettingsLabel;

// The warning about the shared data store (read-only, locked, damaged); hidden while the store is fine.
class SharedStoreBar : public SettingsBar {
    Q_OBJECT

public:
    explicit SharedStoreBar(DodiZavudiKit::SettingsStore& store, QWidget* parent = nullptr);

    QString text() const;

private:
    void refresh();

    DodiZavudiKit::SettingsStore& m_store;
    SettingsLabel* m_text;
};

} // namespace DodiZavudiApp

#pragma once

#include "BramwickUI/Family/FamilyControls.h"

namespace DodiZavudiKit {
class SettingsStore;
}

namespace DodiZavudiApp {

// Copies its value through the store; while the store's copied key is this button's key the title
// reads "health.help.copied", so only the pressed button confirms.
class CopyButton : public BramwickUI::CapsuleButtonStyle {
    Q_OBJECT

public:
    CopyButton(DodiZavudiKit::SettingsStore& store, const QString& label, const QString& value, const QString& key,
               QWidget* parent = nullptr);

private:
    void refresh();

    DodiZavudiKit::SettingsStore& m_store;
    QString m_label;
    QString m_key;
};

} // namespace DodiZavudiApp

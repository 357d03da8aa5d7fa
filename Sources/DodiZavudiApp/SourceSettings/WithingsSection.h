#pragma once

#include "DodiZavudiApp/Settings/Components/SettingsPage.h"

namespace BramwickUI {
class CapsuleButtonStyle;
class Disclosure;
} // namespace BramwickUI

namespace DodiZavudiApp {

class OwnClientFields;
class SettingsLabel;

// The Withings page: sign in with the core's built-in client or an own one, check the hosts entry an
// own client needs, fetch, disconnect. Each time it comes on screen it checks the hosts entry again.
class WithingsSection : public SettingsPage {
    Q_OBJECT

public:
    explicit WithingsSection(DodiZavudiKit::SettingsStore& store, QWidget* parent = nullptr);

    bool ownExpanded() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    SettingsLabel* m_connection;
    OwnClientFields* m_ownClient;
    BramwickUI::Disclosure* m_own;
    BramwickUI::CapsuleButtonStyle* m_connect;
    BramwickUI::CapsuleButtonStyle* m_disconnect;
};

} // namespace DodiZavudiApp

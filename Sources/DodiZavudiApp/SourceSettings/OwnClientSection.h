#pragma once

#include "DodiZavudiApp/Settings/Components/SettingsPage.h"

#include "DodiZavudiKit/Models/Settings/OwnClientSource.h"

namespace BramwickUI {
class CapsuleButtonStyle;
}

namespace DodiZavudiApp {

class GuideSlot;
class OwnClientFields;
class SettingsLabel;

// The page of Oura, Polar and WHOOP, which connect only through a client the user registers with the
// vendor: the redirect address to register, the client's id and secret, sign-in, fetch, disconnect.
// A page serves one source; another source gets a fresh page, so typed values never carry over.
class OwnClientSection : public SettingsPage {
    Q_OBJECT

public:
    OwnClientSection(DodiZavudiKit::SettingsStore& store, DodiZavudiKit::OwnClientSource source,
                     QWidget* parent = nullptr);

    DodiZavudiKit::OwnClientSource source() const { return m_source; }

private:
    QWidget* redirectRows();
    QWidget* help();
    void refresh();

    DodiZavudiKit::OwnClientSource m_source;
    DodiZavudiKit::SourceID m_sourceID;
    SettingsLabel* m_connection;
    GuideSlot* m_redirect;
    OwnClientFields* m_ownClient;
    BramwickUI::CapsuleButtonStyle* m_connect;
    BramwickUI::CapsuleButtonStyle* m_disconnect;
};

} // namespace DodiZavudiApp

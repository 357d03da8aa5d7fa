#pragma once

#include "DodiZavudiApp/Settings/Components/SettingsPage.h"

namespace BramwickUI {
class CapsuleButtonStyle;
class Disclosure;
} // namespace BramwickUI

namespace DodiZavudiApp {

class BrandButton;
class OwnClientFields;
class SettingsLabel;

// The Strava page: the brand's connect button, disconnect, and an own Strava application in a
// disclosure.
class StravaSection : public SettingsPage {
    Q_OBJECT

public:
    static inline const QString connectTitle = QStringLiteral("Connect with Strava");
    static inline const QString poweredBy = QStringLiteral("Powered by Strava");

    explicit StravaSection(DodiZavudiKit::SettingsStore& store, QWidget* parent = nullptr);

    // The brand button's accessibility label around the looked-up description.
    static QString connectAccessibleName(const QString& description);
    bool ownExpanded() const;

private:
    void refresh();

    SettingsLabel* m_connection;
    BrandButton* m_connect;
    BramwickUI::CapsuleButtonStyle* m_disconnect;
    OwnClientFields* m_ownClient;
    BramwickUI::Disclosure* m_own;
};

} // namespace DodiZavudiApp

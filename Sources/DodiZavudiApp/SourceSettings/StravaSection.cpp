/*
 * Builds the Strava settings page and keeps its status line and buttons in step with the store.
 * The constructor lays out three sections, namely the connection, the help text and a disclosure
 * for an own Strava application, then wires the clicks and finally starts following the store. A
 * click only starts a store task; its outcome comes back through the store's change signals, which
 * run refresh.
 */
#include "DodiZavudiApp/SourceSettings/StravaSection.h"

#include "DodiZavudiApp/Settings/Components/HelpLink.h"
#include "DodiZavudiApp/Settings/Components/HelpSection.h"
#include "DodiZavudiApp/Settings/Components/NumberedSteps.h"
#include "DodiZavudiApp/Settings/Components/SettingsFormSection.h"
#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"
#include "DodiZavudiApp/SourceSettings/BrandButton.h"
#include "DodiZavudiApp/SourceSettings/OwnClientDisclosure.h"
#include "DodiZavudiApp/SourceSettings/OwnClientFields.h"
#include "DodiZavudiApp/SourceSettings/SourceHelpLinks.h"
#include "DodiZavudiApp/SourceSettings/SourcePageParts.h"

#include "DodiZavudiKit/Settings/SettingsStore.h"

#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"

#include "BramwickUI/Controls/Disclosure.h"

#include <QVBoxLayout>

namespace DodiZavudiApp {

using namespace SourcePageParts;
using BramwickUI::CapsuleKind;
using DodiZavudiKit::SettingsStore;

namespace {
constexpr DodiZavudiKit::SourceID strava = DodiZavudiKit::SourceID::strava;
} // namespace

StravaSection::StravaSection(SettingsStore& store, QWidget* parent)
    : SettingsPage(store, parent), m_connection(plainText(QString())),
      m_connect(new BrandButton(connectTitle, DodiZavudiUI::FamilyColors::strava())),
      m_disconnect(
          button(store.text(QStringLiteral("health.settings.disconnect")), CapsuleKind::secondary, "disconnect")),
          m_ownClient(new OwnClientFields(store, strava, OwnClientFields::IdPrompt::alwaysPlaceholder))
{
    // The object name is set by hand because a BrandButton doesn't go through the button helper,
    // which names the disconnect button.
    m_connect->setObjectName(QStringLiteral("connect"));
    m_connect->setAccessibleName(connectAccessibleName(store.text(QStringLiteral("health.strava.connect"))));
    auto* connection = new SettingsFormSection;
    connection->addRow(m_connection);
    connection->addRow(row({m_connect, m_disconnect, nullptr}));
    connection->addRow(new SettingsLabel(poweredBy, 11, QFont::Normal, SettingsLabel::secondary()));
    addSection(connection);

    // The step and link lists stay empty here, since this page shows its steps and link inside the
    // disclosure below.
    addSection(new HelpSection(store, store.text(QStringLiteral("health.help.strava.body")), {}, {}));

    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 4, 0, 0);
    stack->setSpacing(10);
    stack->addWidget(new NumberedSteps(numberedTexts(store, QStringLiteral("health.help.strava.own"), 5)));
    stack->addWidget(row({new HelpLink(
        store, store.text(QStringLiteral("health.help.strava.link")), SourceHelpLinks::stravaAPISettings()), nullptr}));
    stack->addWidget(m_ownClient);
    followsWidth(content);
    // Whether the disclosure starts open is worked out once, from the built-in client and the
    // stored own client. refresh leaves it alone, so a later store change doesn't fold or unfold
    // it under the user.
    m_own = disclosure(store.text(QStringLiteral("health.settings.stravaOwn")), content,
                                  OwnClientDisclosure::startsOpen(store.builtinStrava(), store.hasOwnClient(strava)),
                                  "ownDisclosure");
    auto* own = new SettingsFormSection;
    own->addRow(m_own);
    addSection(own);

    // The lambda holds the store by reference, so the store must outlive the page. The source
    // constant has namespace scope and needs no capture.
    startsOnClick(m_connect, [&store] { return store.connect(strava); });
    startsOnClick(m_disconnect, [&store] { return store.disconnect(strava); });
    // Stays last because follow calls refresh at once, which uses the label and both buttons.
    follow(store, this, [this] { refresh(); });
}

// Keeps the button's visible title at the front of the accessible name: a description of "sign in"
// gives "Connect with Strava (sign in)".
QString StravaSection::connectAccessibleName(const QString& description)
{
    return connectTitle + QStringLiteral(" (") + description + u')';
}

// Asks the disclosure's header directly, so the answer includes the user's own opening and
// closing.
bool StravaSection::ownExpanded() const { return m_own->header()->isOpen(); }

void StravaSection::refresh()
{
    m_connection->setText(store().connectionText(strava));
    m_connect->setEnabled(store().canConnect(strava));
    m_disconnect->setEnabled(store().canDisconnect(strava));
}

} // namespace DodiZavudiApp

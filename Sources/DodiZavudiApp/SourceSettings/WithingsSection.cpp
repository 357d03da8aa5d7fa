/*
 * Builds the Withings settings page for signing in, fetching and disconnecting, with an own client
 * and its hosts check kept in a disclosure. The constructor arranges the sections, wires the
 * buttons to store tasks and then follows the store, whose signals run refresh. Showing the page
 * starts a further store task through showEvent. The hosts block listens to the store by itself,
 * so the page passes no state to it.
 */
#include "DodiZavudiApp/SourceSettings/WithingsSection.h"

#include "DodiZavudiApp/Settings/Components/FetchButtons.h"
#include "DodiZavudiApp/Settings/Components/HelpSection.h"
#include "DodiZavudiApp/Settings/Components/NoteText.h"
#include "DodiZavudiApp/Settings/Components/SettingsFormSection.h"
#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"
#include "DodiZavudiApp/SourceSettings/OwnClientDisclosure.h"
#include "DodiZavudiApp/SourceSettings/OwnClientFields.h"
#include "DodiZavudiApp/SourceSettings/SourceHelpLinks.h"
#include "DodiZavudiApp/SourceSettings/SourcePageParts.h"
#include "DodiZavudiApp/SourceSettings/WithingsHostsBlock.h"

#include "DodiZavudiKit/Settings/SettingsStore.h"

#include "BramwickUI/Controls/Disclosure.h"
#include "BramwickUI/StartTask.h"

#include <QShowEvent>
#include <QVBoxLayout>

namespace DodiZavudiApp {

using namespace SourcePageParts;
using BramwickUI::CapsuleKind;
using DodiZavudiKit::SettingsStore;

namespace {
constexpr DodiZavudiKit::SourceID withings = DodiZavudiKit::SourceID::withings;
} // namespace

// The initialisers create the widgets that refresh needs, while m_own is set in the body because
// its content has to be assembled first.
WithingsSection::WithingsSection(SettingsStore& store, QWidget* parent)
    : SettingsPage(store, parent), m_connection(plainText(QString())),
      m_ownClient(new OwnClientFields(store, withings, OwnClientFields::IdPrompt::masksStoredId)),
      m_connect(button(store.text(QStringLiteral("health.settings.withingsConnect")), CapsuleKind::primary, "connect")),
                m_disconnect(button(store.text(QStringLiteral("health.settings.disconnect")), CapsuleKind::secondary,
                                               "disconnect"))
{
    auto* connection = SettingsFormSection::titled(store.text(QStringLiteral("health.withings.connectTitle")));
    connection->addRow(m_connection);
    // Tested once while the page is built, so a page that already exists doesn't gain or lose this
    // note.
    if (!store.builtinWithings())
        connection->addRow(new NoteText(store.text(QStringLiteral("macos.withings.builtinLater"))));
    addSection(connection);

    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 4, 0, 0);
    stack->setSpacing(10);
    // The block comes before the client fields, so the hosts entry is dealt with above the place
    // where the id and secret are typed.
    stack->addWidget(new WithingsHostsBlock(store));
    stack->addWidget(new NoteText(store.text(QStringLiteral("health.withings.redirect"))));
    stack->addWidget(m_ownClient);
    followsWidth(content);
    // The built-in client and a stored own client decide only how the disclosure starts; after
    // that its state is the user's, as refresh doesn't touch it.
    m_own =
        disclosure(store.text(QStringLiteral("health.withings.ownApp")), content,
                              OwnClientDisclosure::startsOpen(store.builtinWithings(), store.hasOwnClient(withings)),
                              "ownDisclosure");
    auto* own = new SettingsFormSection;
    own->addRow(m_own);
    addSection(own);

    auto* actions = new SettingsFormSection;
    // A flow row lets the buttons wrap on a narrow page, which a plain row wouldn't do.
    actions->addRow(flowRow({m_connect, m_disconnect, new FetchButtons(store, withings)}));
    actions->addRow(new NoteText(store.text(QStringLiteral("health.withings.fetchNote"))));
    addSection(actions);

    addSection(
        new HelpSection(store, store.text(QStringLiteral("health.help.withings.body")),
                                          numberedTexts(store, QStringLiteral("health.help.withings.step"), 5),
                                                        {{store.text(QStringLiteral("health.help.withings.devLink")),
                                                                     SourceHelpLinks::withingsDeveloperPortal()},
                                                          {store.text(QStringLiteral("health.help.withings.link")),
                                                                      SourceHelpLinks::withingsAccount()}}));

    // Both lambdas refer to the store, which must therefore outlive the page. They return the
    // store's task without waiting for it, so the page stays responsive.
    startsOnClick(m_connect, [&store] { return store.connect(withings); });
    startsOnClick(m_disconnect, [&store] { return store.disconnect(withings); });
    // Must follow the building of the label and buttons, since refresh runs within this call.
    follow(store, this, [this] { refresh(); });
}

bool WithingsSection::ownExpanded() const { return m_own->header()->isOpen(); }

// Qt marks an event as spontaneous when it comes from the window system. Hiding the page and
// showing it again from within the application isn't spontaneous, so that starts the task anew.
void WithingsSection::showEvent(QShowEvent* event)
{
    SettingsPage::showEvent(event);
    // Each visit checks again; a window coming back from the Dock is no new visit.
    if (!event->spontaneous())
        BramwickUI::startTask(store().withingsSectionOpened());
}

// Covers only the status line and the two buttons made here. The client fields, the fetch buttons
// and the hosts block were given the store themselves and aren't updated from this method.
void WithingsSection::refresh()
{
    m_connection->setText(store().connectionText(withings));
    m_connect->setEnabled(store().canConnect(withings));
    m_disconnect->setEnabled(store().canDisconnect(withings));
}

} // namespace DodiZavudiApp

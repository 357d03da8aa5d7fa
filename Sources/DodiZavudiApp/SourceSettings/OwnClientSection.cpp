/*
 * Builds the page for a source that is reached through the user's own client: connection and
 * client fields, then the actions, then the help. The redirect rows and the help depend on the
 * core's guide, so each sits in a GuideSlot that makes it again when the guide changes. The other
 * changing parts, the connection text, two buttons and the redirect row's visibility, are updated
 * in place by refresh.
 */
#include "DodiZavudiApp/SourceSettings/OwnClientSection.h"

#include "DodiZavudiApp/Settings/Components/CodeRow.h"
#include "DodiZavudiApp/Settings/Components/CopyButton.h"
#include "DodiZavudiApp/Settings/Components/FetchButtons.h"
#include "DodiZavudiApp/Settings/Components/HelpSection.h"
#include "DodiZavudiApp/Settings/Components/NoteText.h"
#include "DodiZavudiApp/Settings/Components/PreviewNote.h"
#include "DodiZavudiApp/Settings/Components/SettingsFormSection.h"
#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"
#include "DodiZavudiApp/SourceSettings/GuideSlot.h"
#include "DodiZavudiApp/SourceSettings/OwnClientFields.h"
#include "DodiZavudiApp/SourceSettings/OwnClientHelp.h"
#include "DodiZavudiApp/SourceSettings/SourceHelpLinks.h"
#include "DodiZavudiApp/SourceSettings/SourcePageParts.h"

#include "DodiZavudiKit/Settings/SettingsStore.h"

#include <QVBoxLayout>

namespace DodiZavudiApp {

using namespace SourcePageParts;
using BramwickUI::CapsuleKind;
using DodiZavudiKit::SettingsStore;

// GuideSlot calls its maker in its own constructor, so redirectRows already runs during these
// initialisers. m_source and m_sourceID must therefore be initialised before m_redirect, and
// redirectRows may not use members that come after it.
OwnClientSection::OwnClientSection(SettingsStore& store, DodiZavudiKit::OwnClientSource source, QWidget* parent)
    : SettingsPage(store, parent), m_source(source), m_sourceID(DodiZavudiKit::sourceID(source)),
      m_connection(plainText(QString())), m_redirect(new GuideSlot(store, [this] { return redirectRows(); })),
      m_ownClient(new OwnClientFields(store, m_sourceID, OwnClientFields::IdPrompt::masksStoredId)),
      m_connect(button(store.text(key(source, QStringLiteral("connect"))), CapsuleKind::primary, "connect")),
                m_disconnect(button(store.text(QStringLiteral("health.settings.disconnect")), CapsuleKind::secondary,
                                               "disconnect"))
{
    auto* connection = SettingsFormSection::titled(store.text(QStringLiteral("health.withings.connectTitle")));
    if (SettingsStore::isPreviewSource(m_sourceID))
        connection->addRow(new PreviewNote(store, QStringLiteral("health.preview.noteAccount")));
    connection->addRow(m_connection);
    connection->addRow(m_redirect);
    connection->addRow(m_ownClient);
    addSection(connection);

    auto* actions = new SettingsFormSection;
    actions->addRow(flowRow({m_connect, new FetchButtons(store, m_sourceID)}));
    actions->addRow(row({nullptr, m_disconnect}));
    actions->addRow(new NoteText(store.text(noteKey(source))));
    addSection(actions);
    // The help's steps name the redirect address once the guide has it.
    addSection(new GuideSlot(store, [this] { return help(); }));

    // The handler copies the source id and does not capture the page, so only the store has to be
    // alive when it runs.
    startsOnClick(m_connect, [&store, source = m_sourceID] { return store.connect(source); });
    startsOnClick(m_disconnect, [&store, source = m_sourceID] { return store.disconnect(source); });
    // refresh looks at what m_redirect holds, so the slot should have remade itself by then; it
    // connects to the store earlier, in the initialisers.
    follow(store, this, [this] { refresh(); });
}

// Gives null while the guide has no redirect address, which leaves the slot empty. The address is
// written into the rows as they are made, so a new one needs new rows.
QWidget* OwnClientSection::redirectRows()
{
    // The local name hides the accessor, hence the spelled-out this->store().
    const SettingsStore& store = this->store();
    const std::optional<QString> redirect = store.redirectURI(m_sourceID);
    if (!redirect)
        return nullptr;
    // Made without a parent: GuideSlot adds it to its layout, which takes it over, and deletes it
    // before the next one is made.
    auto* rows = new QWidget;
    auto* stack = new QVBoxLayout(rows);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    stack->addWidget(new CodeRow(store.text(key(m_source, QStringLiteral("redirectLabel"))), *redirect));
    stack->addWidget(row(
        {nullptr, new CopyButton(this->store(), store.text(key(m_source, QStringLiteral("copyRedirect"))), *redirect,
                                                           rawValue(m_source) + QStringLiteral(".redirect"))}));
    followsWidth(rows);
    return rows;
}

// Unlike redirectRows this always gives a widget, with three steps while there is no redirect
// address and four once there is.
QWidget* OwnClientSection::help()
{
    SettingsStore& store = this->store();
    // The lambda may refer to the local store, since steps calls it directly and does not keep it.
    const QStringList steps =
        OwnClientHelp::steps(m_source, store.redirectURI(m_sourceID),
                             [&store](const QString& key, const DodiZavudiKit::Messages::Values& values) {
                                 return store.text(key, values);
                             });
    return new HelpSection(store, store.text(helpKey(m_source, QStringLiteral("body"))), steps,
                                             {{store.text(helpKey(m_source, QStringLiteral("devLink"))),
                                                          SourceHelpLinks::developerPage(m_source)}});
}

void OwnClientSection::refresh()
{
    // The slot stays in the form even when empty, so its row is hidden to leave no gap.
    setRowShown(m_redirect, m_redirect->content() != nullptr);
    m_connection->setText(store().connectionText(m_sourceID));
    // Only the source is passed, so a client typed into m_ownClient but not yet saved is not part
    // of the question.
    m_connect->setEnabled(store().canConnect(m_sourceID));
    m_disconnect->setEnabled(store().canDisconnect(m_sourceID));
}

} // namespace DodiZavudiApp

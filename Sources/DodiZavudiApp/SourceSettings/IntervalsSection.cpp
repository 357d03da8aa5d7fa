/*
 * Lays out one source's page in three blocks: the connection text with the key entry, the fetch
 * and disconnect actions, and the help. KeyEntry does the checking and saving of the key, and the
 * page only places its field and button. The connection text and the disconnect button are brought
 * up to date by refresh, which is reached through follow.
 */
#include "DodiZavudiApp/SourceSettings/IntervalsSection.h"

#include "DodiZavudiApp/Settings/Components/FetchButtons.h"
#include "DodiZavudiApp/Settings/Components/HelpSection.h"
#include "DodiZavudiApp/Settings/Components/PreviewNote.h"
#include "DodiZavudiApp/Settings/Components/SecretInput.h"
#include "DodiZavudiApp/Settings/Components/SettingsFormSection.h"
#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"
#include "DodiZavudiApp/SourceSettings/KeyEntry.h"
#include "DodiZavudiApp/SourceSettings/SourceHelpLinks.h"
#include "DodiZavudiApp/SourceSettings/SourcePageParts.h"

#include "DodiZavudiKit/Settings/SettingsStore.h"

namespace DodiZavudiApp {

using namespace SourcePageParts;
using BramwickUI::CapsuleKind;
using DodiZavudiKit::SettingsStore;

namespace {
// The preview check, key entry, fetch buttons and disconnect all take the source from here, so
// they cannot drift apart.
constexpr DodiZavudiKit::SourceID intervals = DodiZavudiKit::SourceID::intervals_icu;
} // namespace

IntervalsSection::IntervalsSection(SettingsStore& store, QWidget* parent)
    : SettingsPage(store, parent), m_connection(plainText(QString())), m_key(new KeyEntry(store, intervals, this)),
      m_disconnect(
          button(store.text(QStringLiteral("health.settings.disconnect")), CapsuleKind::secondary, "disconnect"))
{
    auto* key = new SettingsFormSection;
    // The check takes no store state, so the note is settled when the page is built and refresh
    // leaves it alone.
    if (SettingsStore::isPreviewSource(intervals))
        key->addRow(new PreviewNote(store, QStringLiteral("health.preview.noteAccount")));
    key->addRow(m_connection);
    // KeyEntry is a QObject child of the page and not a widget, so its field and button have to be
    // placed one by one.
    key->addRow(m_key->field());
    key->addRow(row({nullptr, m_key->saveButton()}));
    addSection(key);

    auto* fetch = new SettingsFormSection;
    fetch->addRow(row({new FetchButtons(store, intervals), nullptr, m_disconnect}));
    fetch->addRow(plainText(store.text(QStringLiteral("health.intervals.mirrorNote"))));
    addSection(fetch);

    addSection(
        new HelpSection(store, store.text(QStringLiteral("health.help.intervals.body")),
                                          numberedTexts(store, QStringLiteral("health.help.intervals.step"), 3),
                                                        {{store.text(QStringLiteral("health.help.intervals.link")),
                                                                     SourceHelpLinks::intervalsSettings()}}));

    // The handler keeps a reference to the store, so the store must outlive the page.
    startsOnClick(m_disconnect, [&store] { return store.disconnect(intervals); });
    follow(store, this, [this] { refresh(); });
}

// The connection label is built empty; its text comes only from here.
void IntervalsSection::refresh()
{
    m_connection->setText(store().connectionText(intervals));
    m_disconnect->setEnabled(store().canDisconnect(intervals));
}

} // namespace DodiZavudiApp

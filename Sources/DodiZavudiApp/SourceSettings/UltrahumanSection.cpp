/*
 * Builds the Ultrahuman settings page, where an access key is saved, data is fetched and a field
 * report is read. The constructor puts the key, fetch, report and help sections in order, connects
 * the buttons to store operations and then follows the store. The report isn't returned to the
 * click that asked for it: the store signals a change, and refresh copies the text into the box
 * and decides whether its row is shown.
 */
#include "DodiZavudiApp/SourceSettings/UltrahumanSection.h"

#include "DodiZavudiApp/Settings/Components/FetchButtons.h"
#include "DodiZavudiApp/Settings/Components/HelpSection.h"
#include "DodiZavudiApp/Settings/Components/NoteText.h"
#include "DodiZavudiApp/Settings/Components/SecretInput.h"
#include "DodiZavudiApp/Settings/Components/SettingsFormSection.h"
#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"
#include "DodiZavudiApp/SourceSettings/CodeBox.h"
#include "DodiZavudiApp/SourceSettings/KeyEntry.h"
#include "DodiZavudiApp/SourceSettings/SourceHelpLinks.h"
#include "DodiZavudiApp/SourceSettings/SourcePageParts.h"

#include "DodiZavudiKit/Settings/SettingsStore.h"

#include "BramwickTokens/FamilyTokens.h"

namespace DodiZavudiApp {

using namespace SourcePageParts;
using BramwickUI::CapsuleKind;
using DodiZavudiKit::SettingsStore;

namespace {
constexpr DodiZavudiKit::SourceID ultrahuman = DodiZavudiKit::SourceID::ultrahuman;
// The two heights are handed to the report box as the limits of its scrolling area.
constexpr int reportMinimumHeight = 80;
constexpr int reportMaximumHeight = 220;
} // namespace

// The key entry gets the page as its parent, because it isn't itself added to a row; only its
// field and its save button are.
UltrahumanSection::UltrahumanSection(SettingsStore& store, QWidget* parent)
    : SettingsPage(store, parent), m_connection(plainText(QString())), m_key(new KeyEntry(store, ultrahuman, this)),
      m_disconnect(
          button(store.text(QStringLiteral("health.settings.disconnect")), CapsuleKind::secondary, "disconnect")),
          m_fields(button(store.text(QStringLiteral("health.ultrahuman.fields.button")), CapsuleKind::secondary,
                                     "fieldsReport")),
                   m_report(new CodeBox(11, {BramwickTokens::FamilyTokens::card, 1}))
{
    auto* key = new SettingsFormSection;
    key->addRow(m_connection);
    key->addRow(m_key->field());
    // The null item between the two buttons keeps disconnect at the left and save at the right.
    // The save button belongs to the same KeyEntry as the field above, so it acts on what was
    // typed there.
    key->addRow(row({m_disconnect, nullptr, m_key->saveButton()}));
    addSection(key);

    auto* fetch = new SettingsFormSection;
    fetch->addRow(flowRow({new FetchButtons(store, ultrahuman)}));
    fetch->addRow(new NoteText(store.text(QStringLiteral("health.ultrahuman.fetchNote"))));
    addSection(fetch);

    m_report->setObjectName(QStringLiteral("report"));
    m_report->setScrolling(reportMinimumHeight, reportMaximumHeight);
    auto* fields = new SettingsFormSection;
    fields->addRow(row({m_fields, nullptr}));
    fields->addRow(new NoteText(store.text(QStringLiteral("health.ultrahuman.fields.note"))));
    // The report must be in its section before refresh first runs, because setRowShown looks for
    // the wrapper that the section puts around it.
    fields->addRow(m_report);
    addSection(fields);

    addSection(
        new HelpSection(store, store.text(QStringLiteral("health.help.ultrahuman.body")),
                                          numberedTexts(store, QStringLiteral("health.help.ultrahuman.step"), 4),
                                                        {{store.text(QStringLiteral("health.help.ultrahuman.vision")),
                                                                     SourceHelpLinks::ultrahumanPortal()},
                                                          {store.text(QStringLiteral("health.help.ultrahuman.docs")),
                                                                      SourceHelpLinks::ultrahumanPartnerAPI()}}));

    startsOnClick(m_disconnect, [&store] { return store.disconnect(ultrahuman); });
    startsOnClick(m_fields, [&store] { return store.ultrahumanFields(); });
    // Comes after all sections are built, since it runs refresh immediately.
    follow(store, this, [this] { refresh(); });
}

void UltrahumanSection::refresh()
{
    const SettingsStore& store = this->store();
    m_connection->setText(store.connectionText(ultrahuman));
    m_disconnect->setEnabled(store.canDisconnect(ultrahuman));
    // The field report is offered under the same store condition as a fetch, not under the one for
    // disconnecting.
    m_fields->setEnabled(store.canFetch(ultrahuman));
    // Without a report the box is emptied as well as hidden, so an earlier report's text doesn't
    // linger in it.
    m_report->setText(store.report().value_or(QString()));
    // Visibility follows the presence of a report, not its length: a report that is present but
    // empty still shows its row.
    setRowShown(m_report, store.report().has_value());
}

} // namespace DodiZavudiApp

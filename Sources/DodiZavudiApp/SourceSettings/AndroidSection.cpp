/*
 * Lays out the settings page for Android health exports: the inbox folder with its buttons, then
 * the export steps for each of the two sources. Titles, notes and steps are read from the store
 * once, while the page is built. What changes later, the folder's text and the state of the
 * buttons, is set in refresh, which the constructor hands to follow. The buttons start work in the
 * store and do not touch the page themselves.
 */
#include "DodiZavudiApp/SourceSettings/AndroidSection.h"

#include "DodiZavudiApp/Settings/Components/NoteText.h"
#include "DodiZavudiApp/Settings/Components/NumberedSteps.h"
#include "DodiZavudiApp/Settings/Components/PreviewNote.h"
#include "DodiZavudiApp/Settings/Components/SettingsFormSection.h"
#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"
#include "DodiZavudiApp/SourceSettings/SourcePageParts.h"

#include "DodiZavudiKit/Settings/SettingsStore.h"

namespace DodiZavudiApp {

using namespace SourcePageParts;
using BramwickUI::CapsuleKind;
using DodiZavudiKit::SettingsStore;
using DodiZavudiKit::SourceID;

namespace {

// Builds one source's section: a title and three numbered steps, whose texts are looked up by the
// given prefix.
SettingsFormSection* stepsSection(const SettingsStore& store, const QString& titleKey, const QString& stepPrefix)
{
    auto* section = SettingsFormSection::titled(store.text(titleKey));
    section->addRow(new NumberedSteps(numberedTexts(store, stepPrefix, 3)));
    return section;
}

} // namespace

// The folder label starts out empty, as its text is set in refresh alone.
AndroidSection::AndroidSection(SettingsStore& store, QWidget* parent)
    : SettingsPage(store, parent), m_folder(plainText(QString(), true)),
      m_choose(
          button(store.text(QStringLiteral("health.settings.chooseFolder")), CapsuleKind::secondary, "chooseFolder")),
          m_diagnostic(button(store.text(QStringLiteral("health.import.copyDiagnostic")), CapsuleKind::secondary,
                                         "copyDiagnostic"))
{
    auto* inbox = new SettingsFormSection;
    // One note covers both sources, so it appears as soon as either of them is a preview.
    if (SettingsStore::isPreviewSource(SourceID::health_connect) ||
        SettingsStore::isPreviewSource(SourceID::samsung_health))
        inbox->addRow(new PreviewNote(store, QStringLiteral("health.preview.noteFile")));
    inbox->addRow(m_folder);
    inbox->addRow(row({m_choose, m_diagnostic, nullptr}));
    inbox->addRow(new NoteText(store.text(QStringLiteral("health.android.inboxNote"))));
    addSection(inbox);
    addSection(stepsSection(store, QStringLiteral("health.android.healthConnectTitle"),
                                                  QStringLiteral("health.android.healthConnect")));
    addSection(
        stepsSection(store, QStringLiteral("health.android.samsungTitle"), QStringLiteral("health.android.samsung")));

    // The click handlers hold the store by reference, so the store must outlive the page.
    startsOnClick(m_choose, [&store] { return store.pickInboxFolder(); });
    startsOnClick(m_diagnostic, [&store] { return store.copyImportDiagnostic(); });
    follow(store, this, [this] { refresh(); });
}

// Brings the changing parts in line with the store. The diagnostic button's visibility and its
// enabled state are separate: while the store is busy the button can stay in view but not be
// pressed.
void AndroidSection::refresh()
{
    m_folder->setText(store().inboxFolderText());
    m_choose->setEnabled(!store().isBusy());
    m_diagnostic->setVisible(store().showsImportDiagnostic());
    m_diagnostic->setEnabled(!store().isBusy());
}

} // namespace DodiZavudiApp

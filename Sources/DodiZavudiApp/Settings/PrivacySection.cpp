/*
 * Builds the page with the privacy notes, the export button, the backup section and the block for
 * deleting all data. Export and deletion run as tasks on the store, whose signals bring refresh()
 * back to enable or disable the buttons. The deletion block has two forms, a button or a note, and
 * is rebuilt when the key's availability changes.
 */
#include "DodiZavudiApp/Settings/PrivacySection.h"

#include "DodiZavudiApp/Settings/BackupSection.h"
#include "DodiZavudiApp/Settings/Components/NoteText.h"
#include "DodiZavudiApp/Settings/Components/SettingsFormSection.h"
#include "DodiZavudiKit/Settings/SettingsStore.h"

#include "BramwickUI/Family/FamilyControls.h"
#include "BramwickUI/StartTask.h"

namespace DodiZavudiApp {

using BramwickUI::CapsuleButtonStyle;
using DodiZavudiKit::SettingsStore;

PrivacySection::PrivacySection(CoreModel& model, SettingsStore& store, QWidget* parent)
    : SettingsPage(store, parent), m_export(new CapsuleButtonStyle(store.text(QStringLiteral("health.settings.export")),
                                                                              BramwickUI::CapsuleKind::secondary))
{
    auto* notes = new SettingsFormSection;
    notes->addRow(new NoteText(store.text(QStringLiteral("health.settings.privacy"))));
    notes->addRow(new NoteText(store.text(QStringLiteral("health.settings.privacyNetwork"))));
    addSection(notes);

    auto* exporting = new SettingsFormSection;
    exporting->addRow(SettingsFormSection::trailingRow({m_export}));
    connect(m_export, &BramwickUI::ClickableControl::clicked, this,
            [this] { BramwickUI::startTask(this->store().exportData()); });
    addSection(exporting);

    addSection(new BackupSection(model, store));

    // m_builtFor remembers which form of the block stands, so refresh() rebuilds it only on a real
    // change and not at each signal.
    m_builtFor = store.keyUnavailable();
    buildDeletion();
    for (auto changed : {&SettingsStore::snapshotChanged, &SettingsStore::busyChanged})
        connect(&store, changed, this, &PrivacySection::refresh);
    refresh();
}

void PrivacySection::buildDeletion()
{
    // On the first call m_deletion is null and the delete does nothing. m_delete is cleared so
    // that it does not keep pointing at the old button when the note takes its place.
    delete m_deletion;
    m_delete = nullptr;
    SettingsStore& s = store();
    auto* section = new SettingsFormSection;
    if (s.keyUnavailable()) {
        section->addRow(new NoteText(s.text(QStringLiteral("health.settings.shared.unavailable"))));
    } else {
        m_delete = new CapsuleButtonStyle(s.text(QStringLiteral("health.settings.deleteAll")),
                                                 BramwickUI::CapsuleKind::secondary);
        connect(m_delete, &BramwickUI::ClickableControl::clicked, this,
                [this] { BramwickUI::startTask(store().deleteAllData()); });
        section->addRow(SettingsFormSection::trailingRow({m_delete}));
    }
    m_deletion = section;
    addSection(section);
}

void PrivacySection::refresh()
{
    const SettingsStore& s = store();
    // The rebuild comes before the enabling below, so a new button also gets the present busy
    // state.
    if (s.keyUnavailable() != m_builtFor) {
        m_builtFor = s.keyUnavailable();
        buildDeletion();
    }
    m_export->setEnabled(!s.isBusy());
    if (m_delete)
        m_delete->setEnabled(!s.isBusy());
}

} // namespace DodiZavudiApp

/*
 * Builds every row of the import block once, then shows, hides and updates them as the store
 * changes. refresh takes the flags as ImportStateInputs, lets ImportStatePlan choose the rows, and
 * applies the answer to the widgets, the bar and the section's own visibility. The button handlers
 * only call the store and change no widget themselves.
 */
#include "DodiZavudiApp/SourceSettings/ImportStateSection.h"

#include "DodiZavudiApp/Settings/Components/NoteText.h"
#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"
#include "DodiZavudiApp/SourceSettings/ImportBar.h"
#include "DodiZavudiApp/SourceSettings/ImportStatePlan.h"
#include "DodiZavudiApp/SourceSettings/SourcePageParts.h"

#include "DodiZavudiKit/Settings/SettingsStore.h"

#include <QVBoxLayout>

namespace DodiZavudiApp {

using namespace SourcePageParts;
using BramwickUI::CapsuleKind;
using DodiZavudiKit::SettingsStore;

ImportStateSection::ImportStateSection(SettingsStore& store, QWidget* parent)
    : SettingsFormSection(nullptr, parent), m_store(store),
      m_dataFix(
          new NoteText(store.text(QStringLiteral("macos.dataFix.note")))), m_running(new QWidget),
          m_largeFile(new NoteText(store.text(QStringLiteral("health.import.largeFile")))),
                      m_cancelled(new NoteText(store.text(QStringLiteral("health.import.cancelled")))),
                                  m_bar(new ImportBar),
                                  m_copyDiagnostic(button(store.text(QStringLiteral("health.import.copyDiagnostic")),
                                                                     CapsuleKind::secondary, "copyDiagnostic"))
{
    // The running text, the bar and the large-file note are read as one.
    const QString runningText = store.text(QStringLiteral("health.import.running"));
    auto* stack = new QVBoxLayout(m_running);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(6);
    stack->addWidget(plainText(runningText));
    m_bar->setAccessibleName(runningText);
    stack->addWidget(m_bar);
    stack->addWidget(m_largeFile);
    m_running->setAccessibleName(runningText);
    followsWidth(m_running);

    auto* cancel = button(store.text(QStringLiteral("health.import.cancel")), CapsuleKind::secondary, "cancelImport");
    m_cancelRow = SourcePageParts::row({nullptr, cancel});
    m_diagnostic = SourcePageParts::row(
        {plainText(store.text(QStringLiteral("health.import.failed"))), nullptr, m_copyDiagnostic});

    // This order is the one on the page. The plan's list decides only which rows are present,
    // since refresh asks it with contains, so a new order has to be made here too.
    for (QWidget* item : {m_dataFix, m_running, m_cancelRow, m_cancelled, m_diagnostic})
        addRow(item);

    // Straight to the core, beside whatever long action runs.
    startsOnClick(cancel, [&store] { return store.cancelImport(); });
    startsOnClick(m_copyDiagnostic, [&store] { return store.copyImportDiagnostic(); });
    // Hooked up last, because refresh uses all the rows and buttons made above.
    follow(store, this, [this] { refresh(); });
}

void ImportStateSection::refresh()
{
    const ImportStateInputs inputs = ImportStateInputs::of(m_store);
    const QList<ImportStateRow> rows = ImportStatePlan::rows(inputs);
    setRowShown(m_dataFix, rows.contains(ImportStateRow::dataFixNote));
    setRowShown(m_running, rows.contains(ImportStateRow::running));
    // The plan has no entry for the cancel row; it comes and goes with the running row.
    setRowShown(m_cancelRow, rows.contains(ImportStateRow::running));
    setRowShown(m_cancelled, rows.contains(ImportStateRow::cancelledNote));
    setRowShown(m_diagnostic, rows.contains(ImportStateRow::diagnostic));
    // With no row left the section hides as a whole, so no empty block stays on the page.
    setVisible(!rows.isEmpty());

    // The note lies inside m_running, so it can only be seen while that row is shown, whatever the
    // flag says.
    m_largeFile->setVisible(inputs.largeFile);
    if (const std::optional<int> value = ImportStatePlan::barValue(inputs.fraction)) {
        // The range is set each time, as an earlier refresh may have left it at 0 to 0. A fraction
        // of 0.25 then shows as 250 out of 1000.
        m_bar->setRange(0, ImportStatePlan::barSteps);
        m_bar->setValue(*value);
    } else {
        // No total: the moving bar.
        m_bar->setRange(0, 0);
    }
    // Only copying waits for the store to be free. The cancel button is left alone here, so a busy
    // store does not block cancelling.
    m_copyDiagnostic->setEnabled(!m_store.isBusy());
}

} // namespace DodiZavudiApp

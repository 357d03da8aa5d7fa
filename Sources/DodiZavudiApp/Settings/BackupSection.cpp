/*
 * Shows a note, a spinner and the two backup buttons, and starts the matching dialog flow on a
 * click. The section keeps no state of its own: signals from the model, the backup controller, the
 * settings store and the dashboard all lead to refresh, which reads the current values again.
 */
#include "DodiZavudiApp/Settings/BackupSection.h"

#include "DodiZavudiApp/CoreModel.h"
#include "DodiZavudiApp/Settings/BackupDialogs.h"
#include "DodiZavudiApp/Settings/Components/NoteText.h"
#include "DodiZavudiKit/Settings/SettingsStore.h"
#include "DodiZavudiUI/Dashboard/Style/StatusViews.h"

#include "BramwickUI/Family/FamilyControls.h"
#include "BramwickUI/StartTask.h"

#include <QHBoxLayout>

namespace DodiZavudiApp {

using DodiZavudiKit::SettingsStore;

BackupSection::BackupSection(CoreModel& model, SettingsStore& store, QWidget* parent)
    : SettingsFormSection(
          headerText(store.text(QStringLiteral("macos.backup.title"))), parent), m_model(model), m_store(store),
          m_spinner(new DodiZavudiUI::BusySpinner),
          m_restore(new BramwickUI::CapsuleButtonStyle(store.text(QStringLiteral("macos.backup.restore")),
                                                                  BramwickUI::CapsuleKind::secondary)),
                    m_create(new BramwickUI::CapsuleButtonStyle(store.text(QStringLiteral("macos.backup.create")),
                                                                           BramwickUI::CapsuleKind::secondary))
{
    // Texts are looked up once, while building; refresh does not renew them.
    addRow(new NoteText(store.text(QStringLiteral("macos.backup.text"))));
    m_spinner->setFixedSize(14, 14);
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(m_spinner, 0, Qt::AlignVCenter);
    // The stretch keeps the spinner at the left edge and pushes both buttons to the right.
    line->addStretch(1);
    line->addWidget(m_restore);
    line->addWidget(m_create);
    addRow(row);
    connect(m_restore, &BramwickUI::ClickableControl::clicked, this,
            [this] { BramwickUI::startTask(BackupDialogs::restore(m_model)); });
    connect(m_create, &BramwickUI::ClickableControl::clicked, this,
            [this] { BramwickUI::startTask(BackupDialogs::create(m_model)); });

    // Whether backups may start follows the core, the stores and the backup controller.
    for (auto changed : {&CoreModel::stateChanged, &CoreModel::coreStoppedChanged, &CoreModel::storesMade})
        connect(&model, changed, this, &BackupSection::refresh);
    // Moves the spinner when a run starts or ends.
    connect(&model.backup(), &DodiZavudiKit::BackupController::runningChanged, this, &BackupSection::refresh);
    connect(&store, &SettingsStore::busyChanged, this, &BackupSection::refresh);
    // The model may have no dashboard, so its signals are connected only when there is one.
    if (DodiZavudiKit::DashboardStore* dashboard = model.dashboard()) {
        connect(dashboard, &DodiZavudiKit::DashboardStore::viewChanged, this, &BackupSection::refresh);
        connect(dashboard, &DodiZavudiKit::DashboardStore::demoBusyChanged, this, &BackupSection::refresh);
    }
    // Sets the first state, since the signals above report only later changes.
    refresh();
}

// Asks isHidden because isVisible would also be false while the page around the spinner is not
// shown.
bool BackupSection::showsProgress() const { return !m_spinner->isHidden(); }

void BackupSection::refresh()
{
    m_spinner->setVisible(m_model.backup().running());
    // Both buttons share one condition: backups are available and the store is not busy with
    // another action.
    const bool can = m_model.backupAvailable() && !m_store.isBusy();
    m_restore->setEnabled(can);
    m_create->setEnabled(can);
}

} // namespace DodiZavudiApp

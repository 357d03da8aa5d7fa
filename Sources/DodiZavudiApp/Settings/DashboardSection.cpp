/*
 * Builds a settings page of two form sections: a toggle for gap hints, and a button that runs the
 * callback handed in by the caller. A click on the toggle only starts a task on the store. The
 * page then follows the store's signals, and refresh() copies the stored value and the busy state
 * back into the toggle.
 */
#include "DodiZavudiApp/Settings/DashboardSection.h"

#include "DodiZavudiApp/Settings/Components/NoteText.h"
#include "DodiZavudiApp/Settings/Components/SectionHeader.h"
#include "DodiZavudiApp/Settings/Components/SettingsFormSection.h"
#include "DodiZavudiKit/Settings/SettingsStore.h"

#include "BramwickUI/Family/FamilyControls.h"
#include "BramwickUI/StartTask.h"

namespace DodiZavudiApp {

using DodiZavudiKit::SettingsStore;

DashboardSection::DashboardSection(SettingsStore& store, std::function<void()> customize, QWidget* parent)
    : SettingsPage(store, parent), m_gapHints(new BramwickUI::FamilyToggleStyle(
                                       store.text(QStringLiteral("health.settings.gapHints")), store.sourceGapHints()))
{
    auto* hints = new SettingsFormSection;
    hints->addRow(m_gapHints);
    hints->addRow(new NoteText(store.text(QStringLiteral("health.settings.gapHintsHelp"))));
    // Here the plain name store means the constructor's parameter, so the lambda reaches the
    // page's accessor through this->.
    connect(m_gapHints, &BramwickUI::FamilyToggleStyle::clicked, this,
            [this](bool on) { BramwickUI::startTask(this->store().setSourceGapHints(on)); });
    addSection(hints);

    auto* widgets =
        new SettingsFormSection(new SectionHeader(store.text(QStringLiteral("health.settings.tab.dashboard")),
                                                             store.text(QStringLiteral("macos.widgets.settingsHint"))));
    auto* customizeButton = new BramwickUI::CapsuleButtonStyle(
        store.text(QStringLiteral("macos.widgets.settingsButton")), BramwickUI::CapsuleKind::secondary);
    widgets->addRow(SettingsFormSection::trailingRow({customizeButton}));
    connect(customizeButton, &BramwickUI::ClickableControl::clicked, this, [customize = std::move(customize)] {
        if (customize)
            customize();
    });
    addSection(widgets);

    for (auto changed : {&SettingsStore::snapshotChanged, &SettingsStore::busyChanged})
        connect(&store, changed, this, &DashboardSection::refresh);
    refresh();
}

void DashboardSection::refresh()
{
    // The stored value wins over whatever a click left in the toggle, so at each signal the
    // control shows what the store holds.
    m_gapHints->setOn(store().sourceGapHints());
    m_gapHints->setEnabled(!store().isBusy());
}

} // namespace DodiZavudiApp

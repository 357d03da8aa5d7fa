/*
 * Builds a settings page from a folder row, a button row and a help section, and keeps the first
 * two in step with the settings store. A click starts the store's folder picking. The page writes
 * no result itself, because refresh() reads the folder text and the busy state back from the store
 * whenever follow() calls it.
 */
#include "DodiZavudiApp/SourceSettings/WorkoutsSection.h"

#include "DodiZavudiApp/Settings/Components/HelpSection.h"
#include "DodiZavudiApp/Settings/Components/SettingsFormSection.h"
#include "DodiZavudiApp/Settings/Components/SettingsLabel.h"
#include "DodiZavudiApp/SourceSettings/SourcePageParts.h"

#include "DodiZavudiKit/Settings/SettingsStore.h"

namespace DodiZavudiApp {

using namespace SourcePageParts;
using BramwickUI::CapsuleKind;

WorkoutsSection::WorkoutsSection(DodiZavudiKit::SettingsStore& store, QWidget* parent)
    : SettingsPage(store, parent), m_folder(plainText(QString(), true)),
      m_choose(button(store.text(QStringLiteral("health.settings.chooseFolder")), CapsuleKind::primary, "chooseFolder"))
{
    auto* folder = new SettingsFormSection;
    folder->addRow(m_folder);
    folder->addRow(row({m_choose, nullptr}));
    addSection(folder);
    addSection(new HelpSection(store, store.text(QStringLiteral("health.help.workouts.body")), {}, {}));

    startsOnClick(m_choose, [&store] { return store.pickWorkoutFolder(); });
    follow(store, this, [this] { refresh(); });
}

void WorkoutsSection::refresh()
{
    m_folder->setText(store().workoutFolderText());
    // While the store is busy the button is off, so no second picking can be started from here.
    m_choose->setEnabled(!store().isBusy());
}

} // namespace DodiZavudiApp

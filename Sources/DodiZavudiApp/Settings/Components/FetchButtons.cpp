/*
 * Builds one button for each range the store offers for a source and starts the fetch of that
 * range on a click. All buttons are enabled or disabled together, whenever the store signals a
 * change that may affect the permission.
 */
#include "DodiZavudiApp/Settings/Components/FetchButtons.h"

#include "DodiZavudiKit/Settings/SettingsStore.h"

#include "BramwickUI/Family/FamilyControls.h"
#include "BramwickUI/StartTask.h"

#include "DodiZavudiUI/Dashboard/Style/FlowLayout.h"

namespace DodiZavudiApp {

using DodiZavudiKit::SettingsStore;

FetchButtons::FetchButtons(SettingsStore& store, DodiZavudiKit::SourceID source, QWidget* parent)
    : QWidget(parent), m_store(store), m_source(source)
{
    // Side by side, wrapping where the page is narrow.
    auto* row = new DodiZavudiUI::FlowLayout(8, 8, false, this);
    for (const DodiZavudiKit::FetchRange range : SettingsStore::fetchRanges(source)) {
        auto* button = new BramwickUI::CapsuleButtonStyle(store.text(SettingsStore::fetchLabelKey(source, range)),
                                                          BramwickUI::CapsuleKind::secondary);
        // The range is captured by copy, as the loop variable is gone by the time of a click.
        connect(button, &BramwickUI::ClickableControl::clicked, this,
                [this, range] { BramwickUI::startTask(m_store.fetch(m_source, range)); });
        row->addWidget(button);
        m_buttons.append(button);
    }
    // The permission follows the snapshot, the running action and the writer role.
    for (auto changed : {&SettingsStore::snapshotChanged, &SettingsStore::busyChanged,
                         &SettingsStore::lumoWritesChanged, &SettingsStore::connectingChanged})
        connect(&store, changed, this, &FetchButtons::refresh);
    // Needed once here, since new buttons are enabled until told otherwise.
    refresh();
}

// The store answers for the source as a whole, so one answer serves every range.
void FetchButtons::refresh()
{
    const bool can = m_store.canFetch(m_source);
    for (BramwickUI::CapsuleButtonStyle* button : m_buttons)
        button->setEnabled(can);
}

} // namespace DodiZavudiApp

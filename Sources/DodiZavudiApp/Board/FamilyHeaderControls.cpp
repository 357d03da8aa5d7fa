/*
 * Builds a wrapping row of dashboard controls and keeps it in step with the store. Clicks start
 * the store's coroutines, and the store's change signals all lead to one refresh that reads the
 * whole state anew, so it does not matter which signal came or in what order. Whether the row has
 * a comparison chip, a button or neither is settled by the view at construction; a refresh only
 * updates what is there.
 */
#include "DodiZavudiApp/Board/FamilyHeaderControls.h"

#include "BramwickUI/Controls/CockpitButton.h"
#include "BramwickUI/Controls/Segmented.h"
#include "BramwickUI/StartTask.h"
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiUI/Components/DashboardHeaderControls.h"
#include "DodiZavudiUI/Dashboard/Style/FlowLayout.h"

#include <QApplication>

namespace DodiZavudiApp {

using BramwickUI::ButtonKind;
using BramwickUI::CockpitButton;
using DodiZavudiKit::DashboardStore;

namespace {

CockpitButton* ghost(const QString& title)
{
    return new CockpitButton(title, BramwickUI::cockpitButton(ButtonKind::ghost, true, false));
}

} // namespace

FamilyHeaderControls::FamilyHeaderControls(DashboardStore& store, const DodiZavudiKit::DashboardView& view,
                                           std::function<void()> openCompare, QWidget* customize, QWidget* parent)
    : QWidget(parent), m_store(store)
{
    // Lines that wrap when larger text makes the controls wider than the header.
    auto* row = new DodiZavudiUI::FlowLayout(10, 8, false, this);
    row->setContentsMargins(0, 0, 0, 0);

    // Each option carries its number of days as the value, of the same type as the store's days,
    // so the refresh can select a period by that number.
    QList<BramwickUI::SegmentOption> options;
    for (const DodiZavudiKit::DashboardRange& range : view.ranges)
        options.append({QVariant::fromValue(range.days), range.label});
    m_periods = new BramwickUI::Segmented(options, QVariant::fromValue(store.days()));
    m_periods->setAccessibleName(store.text(QStringLiteral("macos.dashboard.range")));
    connect(m_periods, &BramwickUI::Segmented::selected, this,
            [this](const QVariant& days) { BramwickUI::startTask(m_store.selectDays(days.toLongLong())); });
    row->addWidget(m_periods);

    if (view.compare) {
        // At most one of the two is made: the chip for a running comparison, the button to open
        // one. The other pointer stays null, which the refresh relies on.
        if (const auto& active = view.compare->active) {
            m_chip = new DodiZavudiUI::CompareChip(store, *active, openCompare);
            row->addWidget(m_chip);
        } else {
            m_compare = ghost(store.text(QStringLiteral("health.compare.open")));
            connect(m_compare, &CockpitButton::clicked, this, std::move(openCompare));
            row->addWidget(m_compare);
        }
    }
    if (customize)
        row->addWidget(customize);
    m_sync = ghost(QString());
    connect(m_sync, &CockpitButton::clicked, this, [this] { BramwickUI::startTask(m_store.sync()); });
    row->addWidget(m_sync);

    for (auto signal : {&DashboardStore::daysChanged, &DashboardStore::loadingChanged, &DashboardStore::syncingChanged,
                        &DashboardStore::lumoWritesChanged, &DashboardStore::fetchGateReadyChanged,
                        &DashboardStore::demoBusyChanged, &DashboardStore::viewChanged})
        connect(&store, signal, this, [this] { refresh(); });
    // Needed once by hand: the sync button was made without a title, and no signal has come yet.
    // It must stay last, as it uses the controls made above.
    refresh();
}

void FamilyHeaderControls::refresh()
{
    const bool busy = m_store.loading() || m_store.syncing();
    m_periods->setSelection(QVariant::fromValue(m_store.days()));
    // Disabling a focused widget moves the focus on; a period picked from the keyboard keeps it.
    if (busy && m_periods->isEnabled())
        m_periodsHadFocus = m_periods->isAncestorOf(QApplication::focusWidget());
    // The focus is noted only on the step from enabled to disabled. If loading begins and syncing
    // follows, the second refresh finds the row already disabled and leaves the note alone.
    m_periods->setEnabled(!busy);
    // Reading the note also clears it, so the focus is brought back once per busy spell and later
    // refreshes do not pull it away from another control. The selection was set above, so the
    // focus lands on the current period.
    if (!busy && std::exchange(m_periodsHadFocus, false)) {
        if (BramwickUI::Segment* chosen = m_periods->selectedSegment())
            chosen->setFocus(Qt::OtherFocusReason);
    }
    if (m_compare)
        m_compare->setEnabled(m_store.canEditCompare());
    if (m_chip)
        m_chip->refresh();
    m_sync->setTitle(
        m_store.text(m_store.syncing() ? QStringLiteral("health.syncing") : QStringLiteral("health.sync")));
    m_sync->setEnabled(m_store.canStartSync());
    // The empty text removes the explanation once the other writer is done.
    m_sync->setToolTip(m_store.lumoWrites() ? m_store.text(QStringLiteral("macos.link.syncPausedHelp")) : QString());
}

} // namespace DodiZavudiApp

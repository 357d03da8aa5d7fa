#pragma once

#include "DodiZavudiKit/Models/Dashboard/DashboardView.h"

#include <QWidget>

#include <functional>

namespace BramwickUI {
class CockpitButton;
class Segmented;
} // namespace BramwickUI

namespace DodiZavudiKit {
class DashboardStore;
}

namespace DodiZavudiUI {
class CompareChip;
}

namespace DodiZavudiApp {

// A family page's header row: the period choice, the comparison chip or its button, the host's
// customise controls and the sync button, following the store's busy states in place.
class FamilyHeaderControls : public QWidget {
    Q_OBJECT

public:
    FamilyHeaderControls(DodiZavudiKit::DashboardStore& store, const DodiZavudiKit::DashboardView& view,
                         std::function<void()> openCompare, QWidget* customize = nullptr, QWidget* parent = nullptr);

private:
    void refresh();

    DodiZavudiKit::DashboardStore& m_store;
    BramwickUI::Segmented* m_periods;
    BramwickUI::CockpitButton* m_compare = nullptr;
    DodiZavudiUI::CompareChip* m_chip = nullptr;
    BramwickUI::CockpitButton* m_sync;
    // The periods held the focus when a load disabled them: it comes back to them when it ends.
    bool m_periodsHadFocus = false;
};

} // namespace DodiZavudiApp

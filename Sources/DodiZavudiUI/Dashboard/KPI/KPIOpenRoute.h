#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardSectionView.h"
#include "DodiZavudiKit/Models/Settings/DashboardLayoutModels.h"

#include <optional>

namespace DodiZavudiUI {

// Where a click on a widget-board KPI tile leads: its chart's focus view, the training home for the
// workout chart, else only the KPI's focus on the dashboard.
struct KPIOpenRoute {
    enum class Kind { focusKPI, trainingHome, chart };

    Kind kind = Kind::focusKPI;
    DodiZavudiKit::ChartSectionID chart = DodiZavudiKit::ChartSectionID::sleep; // chart only

    static KPIOpenRoute of(std::optional<DodiZavudiKit::DashboardSectionID> target);
    bool operator==(const KPIOpenRoute&) const = default;
};

} // namespace DodiZavudiUI

/*
 * Lays one KPICard per KPI into a grid, in list order. The cards are made once, in the
 * constructor, so another KPI list needs another strip.
 */
#include "DodiZavudiUI/Dashboard/KPI/KPIStrip.h"

#include "DodiZavudiUI/Dashboard/KPI/KPICard.h"
#include "DodiZavudiUI/Dashboard/Style/FlowLayout.h"

namespace DodiZavudiUI {

KPIStrip::KPIStrip(DodiZavudiKit::DashboardStore& store, const QList<DodiZavudiKit::DashboardKPI>& kpis,
                   QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new EqualColumnsGrid(KPIStripStyle::minimumColumn, KPIStripStyle::spacing, std::nullopt, this);
    for (const DodiZavudiKit::DashboardKPI& kpi : kpis)
        grid->addWidget(new KPICard(store, kpi));
}

} // namespace DodiZavudiUI

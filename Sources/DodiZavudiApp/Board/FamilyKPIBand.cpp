#include "DodiZavudiApp/Board/FamilyKPIBand.h"

#include "BramwickUI/Cards/Kpi.h"
#include "BramwickUI/Layout/CSSGrid.h"
#include "BramwickUICore/Colour/BW.h"
#include "DodiZavudiUI/Dashboard/KPI/KPIInfoButton.h"
#include "DodiZavudiUI/Dashboard/KPI/KPITileAccessories.h"

namespace DodiZavudiApp {

FamilyKPIBand::FamilyKPIBand(DodiZavudiKit::DashboardStore& dashboard, const QList<DodiZavudiKit::DashboardKPI>& kpis,
                             QWidget* parent)
    : QWidget(parent)
{
    auto* grid = new BramwickUI::CSSGrid({std::nullopt, 140, 12, std::nullopt, true}, this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (const DodiZavudiKit::DashboardKPI& kpi : kpis) {
        auto* item = new DodiZavudiUI::KPITileAccessories(dashboard, kpi, [&kpi] {
            auto* tile =
                new BramwickUI::Kpi(kpi.label, kpi.value, smallLine(kpi), false, 26, BramwickUICore::BW::dim());
            if (kpi.help)
                tile->clearLabelOfCorner(DodiZavudiUI::kpiInfoButtonReach());
            return tile;
        });
        item->setObjectName(kpi.id);
        grid->addWidget(item);
    }
}

QString FamilyKPIBand::smallLine(const DodiZavudiKit::DashboardKPI& kpi)
{
    return kpi.trendText().value_or(QStringLiteral("\u00A0"));
}

} // namespace DodiZavudiApp

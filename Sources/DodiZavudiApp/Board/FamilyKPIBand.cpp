/*
 * Keeps a grid of figure tiles matched by position to a list of figures. An update trims surplus
 * tiles from the end, reuses those that remain and appends the missing ones, so a tile may come to
 * show another figure and takes its object name too.
 */
#include "DodiZavudiApp/Board/FamilyKPIBand.h"

#include "BramwickUI/Cards/Kpi.h"
#include "BramwickUI/Layout/CSSGrid.h"
#include "BramwickUICore/Colour/BW.h"
#include "DodiZavudiUI/Dashboard/KPI/KPIInfoButton.h"
#include "DodiZavudiUI/Dashboard/KPI/KPITileAccessories.h"

namespace DodiZavudiApp {

FamilyKPIBand::FamilyKPIBand(DodiZavudiKit::DashboardStore& dashboard, const QList<DodiZavudiKit::DashboardKPI>& kpis,
                             QWidget* parent)
    : QWidget(parent), m_dashboard(dashboard),
      m_grid(new BramwickUI::CSSGrid({std::nullopt, 140, 12, std::nullopt, true}, this))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    setKPIs(kpis);
}

void FamilyKPIBand::setKPIs(const QList<DodiZavudiKit::DashboardKPI>& kpis)
{
    // With six tiles and four figures, the last two go and the first four are reused.
    while (m_tiles.size() > kpis.size())
        delete m_tiles.takeLast().item;
    for (qsizetype i = 0; i < kpis.size(); ++i) {
        const DodiZavudiKit::DashboardKPI& kpi = kpis[i];
        if (i == m_tiles.size()) {
            Tile tile{nullptr, nullptr};
            // The factory fills in the local tile by reference, so it has to run during this
            // construction: the append below stores a copy, and the texts are set through that
            // copy's pointer.
            tile.item = new DodiZavudiUI::KPITileAccessories(m_dashboard, kpi, [&tile] {
                return tile.kpi =
                           new BramwickUI::Kpi(QString(), QString(), QString(), false, 26, BramwickUICore::BW::dim());
            });
            m_grid->addWidget(tile.item);
            m_tiles.append(tile);
        } else {
            m_tiles[i].item->setKPI(kpi);
        }
        const Tile& tile = m_tiles[i];
        tile.item->setObjectName(kpi.id);
        tile.kpi->setTexts(kpi.label, kpi.value, smallLine(kpi));
        // Keeps the label clear of the info button in the corner; 0 gives the width back when a
        // reused tile has no help.
        tile.kpi->clearLabelOfCorner(kpi.help ? DodiZavudiUI::kpiInfoButtonReach() : 0);
    }
}

QString FamilyKPIBand::smallLine(const DodiZavudiKit::DashboardKPI& kpi)
{
    return kpi.trendText().value_or(QStringLiteral("\u00A0"));
}

} // namespace DodiZavudiApp

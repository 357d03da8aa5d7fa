#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardKPI.h"

#include <QWidget>

namespace BramwickUI {
class CSSGrid;
class Kpi;
} // namespace BramwickUI

namespace DodiZavudiKit {
class DashboardStore;
}

namespace DodiZavudiUI {
class KPITileAccessories;
}

namespace DodiZavudiApp {

// The family page's headline figures: as many columns of at least 140 points as fit, each a kit KPI
// tile that opens its chart or training, with its help and copy menu.
class FamilyKPIBand : public QWidget {
    Q_OBJECT

public:
    FamilyKPIBand(DodiZavudiKit::DashboardStore& dashboard, const QList<DodiZavudiKit::DashboardKPI>& kpis,
                  QWidget* parent = nullptr);

    // The tiles kept take the new figures; only a changed count adds or removes tiles at the end.
    void setKPIs(const QList<DodiZavudiKit::DashboardKPI>& kpis);

    // The trend, or a no-break space so a tile without one keeps the line's height.
    static QString smallLine(const DodiZavudiKit::DashboardKPI& kpi);

private:
    struct Tile {
        DodiZavudiUI::KPITileAccessories* item;
        BramwickUI::Kpi* kpi;
    };

    DodiZavudiKit::DashboardStore& m_dashboard;
    BramwickUI::CSSGrid* m_grid;
    QList<Tile> m_tiles;
};

} // namespace DodiZavudiApp

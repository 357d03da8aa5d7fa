#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardKPI.h"

#include <QWidget>

namespace DodiZavudiKit {
class DashboardStore;
}

namespace DodiZavudiApp {

// The family page's headline figures: as many columns of at least 140 points as fit, each a kit KPI
// tile that opens its chart or training, with its help and copy menu.
class FamilyKPIBand : public QWidget {
    Q_OBJECT

public:
    FamilyKPIBand(DodiZavudiKit::DashboardStore& dashboard, const QList<DodiZavudiKit::DashboardKPI>& kpis,
                  QWidget* parent = nullptr);

    // The trend, or a no-break space so a tile without one keeps the line's height.
    static QString smallLine(const DodiZavudiKit::DashboardKPI& kpi);
};

} // namespace DodiZavudiApp

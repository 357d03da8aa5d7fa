#pragma once

#include "DodiZavudiKit/Dashboard/DashboardStore.h"

#include <QWidget>

namespace DodiZavudiUI {

struct KPIStripStyle {
    static constexpr double minimumColumn = 132;
    static constexpr double spacing = 10.4;
};

// The band of headline figures: one tile per KPI in the core's order, in equal columns of at least
// 132 pt that follow the width alone.
class KPIStrip : public QWidget {
    Q_OBJECT

public:
    KPIStrip(DodiZavudiKit::DashboardStore& store, const QList<DodiZavudiKit::DashboardKPI>& kpis,
             QWidget* parent = nullptr);
};

} // namespace DodiZavudiUI

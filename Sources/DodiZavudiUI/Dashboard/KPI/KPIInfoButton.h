#pragma once

#include "DodiZavudiKit/Dashboard/DashboardStore.h"

#include <QWidget>

namespace DodiZavudiUI {

struct KPIInfoButtonStyle {
    // From the tile's top and trailing edges.
    static constexpr double cornerInset = 6.4;
    // Between the button and a text beside it.
    static constexpr double textGap = 4;
};

// A KPI's (i), labelled "health.metric.explain" with the help's title, in the tile's top-trailing
// corner, 6.4 pt in, its popup aligned trailing.
QWidget* kpiInfoButton(const DodiZavudiKit::DashboardKPI::Help& help, const DodiZavudiKit::DashboardStore& store,
                       QWidget* tile);

// Keeps the corner button in place when the tile resizes.
void placeInfoButton(QWidget* button, const QWidget* tile);

// How far the corner button reaches in from the tile's trailing edge, with the gap a text beside it
// keeps.
int kpiInfoButtonReach();

} // namespace DodiZavudiUI

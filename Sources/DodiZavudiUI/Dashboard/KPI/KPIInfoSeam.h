#pragma once

#include "DodiZavudiKit/Dashboard/DashboardStore.h"

#include <QWidget>

namespace DodiZavudiUI {

// The (i) of a KPI with help, in the tile's top-trailing corner, 6.4 pt in. Until the charts' info
// popup lands it shows the help as a plain-text tooltip beside the button.
QWidget* kpiInfoButton(const DodiZavudiKit::DashboardKPI::Help& help, const DodiZavudiKit::DashboardStore& store,
                       QWidget* tile);

// Keeps the corner button in place when the tile resizes.
void placeInfoButton(QWidget* button, const QWidget* tile);

} // namespace DodiZavudiUI

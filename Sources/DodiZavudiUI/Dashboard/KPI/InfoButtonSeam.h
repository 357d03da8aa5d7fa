#pragma once

#include "DodiZavudiKit/Dashboard/DashboardStore.h"

#include <QWidget>

namespace DodiZavudiUI {

// An (i) button for a help text. Until the charts' info popup lands it shows the help as a plain-text
// tooltip beside the button.
QWidget* helpInfoButton(const DodiZavudiKit::DashboardKPI::Help& help, const QString& label, QWidget* parent = nullptr);

// A KPI's (i), labelled "health.metric.explain" with the help's title, in the tile's top-trailing
// corner, 6.4 pt in.
QWidget* kpiInfoButton(const DodiZavudiKit::DashboardKPI::Help& help, const DodiZavudiKit::DashboardStore& store,
                       QWidget* tile);

// Keeps the corner button in place when the tile resizes.
void placeInfoButton(QWidget* button, const QWidget* tile);

} // namespace DodiZavudiUI

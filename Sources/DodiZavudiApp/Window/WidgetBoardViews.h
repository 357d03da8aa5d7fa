#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardPageID.h"
#include "DodiZavudiKit/Models/Dashboard/DashboardView.h"
#include "DodiZavudiUI/Components/DashboardHeaderControls.h"

#include <functional>

class QWidget;

namespace DodiZavudiKit {
class DashboardStore;
class WidgetBoardStore;
} // namespace DodiZavudiKit

namespace DodiZavudiApp {

// The widget board's views as the dashboard window builds them into its surface hooks. Each builder
// makes a new widget, but the KPI band's updates the band shown; an unset board leaves the page its
// sections.
struct WidgetBoardViews {
    using Board = std::function<QWidget*(DodiZavudiKit::WidgetBoardStore&, DodiZavudiKit::DashboardStore&,
                                         DodiZavudiKit::DashboardPageID, DodiZavudiUI::ShowSettings)>;
    // The customise controls for the header; none on the workout page.
    using Customize = std::function<QWidget*()>;
    using HeaderControls = std::function<QWidget*(DodiZavudiKit::DashboardStore&, const DodiZavudiKit::DashboardView&,
                                                  std::function<void()> openCompare, Customize customize)>;
    using CustomizeControls = std::function<QWidget*(DodiZavudiKit::WidgetBoardStore&, DodiZavudiKit::DashboardStore&,
                                                     std::function<DodiZavudiKit::DashboardPageID()> page)>;
    // Hands back the band shown, updated in place, when it is one of its own.
    using KPIBand = std::function<QWidget*(DodiZavudiKit::DashboardStore&, const QList<DodiZavudiKit::DashboardKPI>&,
                                           QWidget* shown)>;

    Board board;
    HeaderControls headerControls;
    CustomizeControls customizeControls;
    KPIBand kpiBand;

    // The widget board's own views.
    static WidgetBoardViews standard();
};

} // namespace DodiZavudiApp

/*
 * Supplies the standard builders for the board, the header controls, the customise controls and
 * the KPI band. The lambdas capture nothing and work only on what each call passes in. New widgets
 * are made without a parent being passed, so the caller must place or delete them.
 */
#include "DodiZavudiApp/Window/WidgetBoardViews.h"

#include "DodiZavudiApp/Board/FamilyHeaderControls.h"
#include "DodiZavudiApp/Board/FamilyKPIBand.h"
#include "DodiZavudiApp/Board/WidgetBoard.h"
#include "DodiZavudiApp/Board/WidgetCustomizeControls.h"

namespace DodiZavudiApp {

WidgetBoardViews WidgetBoardViews::standard()
{
    WidgetBoardViews views;
    views.board = [](DodiZavudiKit::WidgetBoardStore& store, DodiZavudiKit::DashboardStore& dashboard,
                     DodiZavudiKit::DashboardPageID page, DodiZavudiUI::ShowSettings showSettings) -> QWidget* {
        return new WidgetBoard(store, dashboard, page, std::move(showSettings));
    };
    views.headerControls = [](DodiZavudiKit::DashboardStore& store, const DodiZavudiKit::DashboardView& view,
                              std::function<void()> openCompare, Customize customize) -> QWidget* {
        // Calling an empty std::function throws, so a missing builder is turned into a null
        // widget.
        return new FamilyHeaderControls(store, view, std::move(openCompare), customize ? customize() : nullptr);
    };
    views.customizeControls = [](DodiZavudiKit::WidgetBoardStore& store, DodiZavudiKit::DashboardStore& dashboard,
                                 std::function<DodiZavudiKit::DashboardPageID()> page) -> QWidget* {
        return new WidgetCustomizeControls(store, dashboard, std::move(page));
    };
    views.kpiBand = [](DodiZavudiKit::DashboardStore& dashboard, const QList<DodiZavudiKit::DashboardKPI>& kpis,
                       QWidget* shown) -> QWidget* {
        // The cast gives null both for no widget and for one of another class, and then a new band
        // is made. The caller can tell the cases apart by comparing the returned pointer with the
        // one it passed; a foreign widget is left untouched.
        if (auto* band = qobject_cast<FamilyKPIBand*>(shown)) {
            band->setKPIs(kpis);
            return band;
        }
        return new FamilyKPIBand(dashboard, kpis);
    };
    return views;
}

} // namespace DodiZavudiApp

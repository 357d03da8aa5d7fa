#pragma once

namespace DodiZavudiKit {

// How a Dock click or the dashboard menu command brings the dashboard window back.
struct DashboardOpenPlan {
    enum class Dashboard { closed, miniaturized, visible };
    enum class Route { none, openWindow, windowMenu };

    static Route route(Dashboard dashboard, bool hasOpenAction)
    {
        if (dashboard != Dashboard::closed)
            return Route::none;
        return hasOpenAction ? Route::openWindow : Route::windowMenu;
    }

    // The answer depends on the dashboard window alone, not on other visible windows.
    static Route reopen(Dashboard dashboard, bool /*hasVisibleWindows*/, bool hasOpenAction)
    {
        return route(dashboard, hasOpenAction);
    }
};

} // namespace DodiZavudiKit

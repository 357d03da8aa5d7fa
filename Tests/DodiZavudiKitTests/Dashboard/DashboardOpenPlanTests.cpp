/*
 * Checks that the route follows from the dashboard window's own state plus whether an open action
 * exists, and that reopening ends at the same route.
 */
#include "DodiZavudiKit/Dashboard/DashboardOpenPlan.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using Dashboard = DashboardOpenPlan::Dashboard;
using Route = DashboardOpenPlan::Route;

namespace {

TEST(DashboardOpenPlanTest, RoutesByTheDashboardWindowAlone)
{
    struct Case {
        Dashboard dashboard;
        bool hasOpenAction;
        Route route;
    };
    const Case cases[] = {
        {Dashboard::miniaturized, true, Route::none}, {Dashboard::miniaturized, false, Route::none},
        {Dashboard::visible, false, Route::none},     {Dashboard::closed, false, Route::windowMenu},
        {Dashboard::closed, true, Route::openWindow},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DashboardOpenPlan::route(c.dashboard, c.hasOpenAction), c.route);
        // Both values run for each case, so other visible windows cannot change where a reopen
        // leads.
        for (bool visibleWindows : {false, true})
            EXPECT_EQ(DashboardOpenPlan::reopen(c.dashboard, visibleWindows, c.hasOpenAction), c.route);
    }
}

} // namespace

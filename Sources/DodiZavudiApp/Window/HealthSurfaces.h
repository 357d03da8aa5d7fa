#pragma once

#include "DodiZavudiUI/Dashboard/Style/DashboardSurfaceHooks.h"

namespace DodiZavudiApp {

// The surface hooks the app starts from when it hosts the dashboard in its family window: no drag
// strip, a clear page and the family card; the window fills in the rest.
struct HealthSurfaces {
    static const DodiZavudiUI::DashboardSurfaceHooks& hooks();
};

} // namespace DodiZavudiApp

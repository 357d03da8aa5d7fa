#pragma once

#include "DodiZavudiKit/Models/Chart/DashboardPageID.h"

namespace DodiZavudiKit {

// When the window sidebar sends the training area back to its home.
struct SidebarTrainingReset {
    static bool onSelection(DashboardPageID page, DashboardPageID current)
    {
        return page == DashboardPageID::workout && current != DashboardPageID::workout;
    }
    static bool onTap(DashboardPageID page) { return page == DashboardPageID::workout; }
};

} // namespace DodiZavudiKit

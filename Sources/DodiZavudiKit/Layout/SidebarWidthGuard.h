#pragma once

#include <optional>

namespace DodiZavudiKit {

// Repairs a sidebar width that shrank below its minimum; none when the width needs no repair.
struct SidebarWidthGuard {
    static std::optional<double> repairedWidth(double current, double minimum, double ideal)
    {
        if (current > 0 && current < minimum)
            return ideal > minimum ? ideal : minimum;
        return std::nullopt;
    }
};

} // namespace DodiZavudiKit

#pragma once

namespace DodiZavudiUI {

// The width class of the dashboard area: compact on narrow (phone-sized) widths, else regular.
enum class DashboardWidthClass { compact, regular };

struct DashboardWidthClasses {
    static constexpr double compactBelow = 600;
    // Regular for 0, negative and non-finite widths, that is before the first measurement.
    static DashboardWidthClass of(double width) { return width > 0 && width < compactBelow ? DashboardWidthClass::compact : DashboardWidthClass::regular; }
};

} // namespace DodiZavudiUI

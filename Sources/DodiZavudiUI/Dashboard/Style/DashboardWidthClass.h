#pragma once

namespace DodiZavudiUI {

// The width class of the dashboard area: compact on narrow (phone-sized) widths, else regular.
enum class DashboardWidthClass { compact, regular };

struct DashboardWidthClasses {
    static constexpr double compactBelow = 600;
    // Regular for 0, negative and non-finite widths, that is before the first measurement.
    static DashboardWidthClass of(double width)
    {
        return width > 0 && width < compactBelow ? DashboardWidthClass::compact : DashboardWidthClass::regular;
    }
    static constexpr bool isCompact(DashboardWidthClass widthClass)
    {
        return widthClass == DashboardWidthClass::compact;
    }
    // The KPI strip's columns: two on a phone, four on wider areas.
    static constexpr int kpiColumns(DashboardWidthClass widthClass) { return isCompact(widthClass) ? 2 : 4; }
};

} // namespace DodiZavudiUI

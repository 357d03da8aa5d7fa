/*
 * Maps a KPI's target section to the place a click opens, as a plain value without side effects.
 */
#include "DodiZavudiUI/Dashboard/KPI/KPIOpenRoute.h"

namespace DodiZavudiUI {

using DodiZavudiKit::ChartSectionID;
using DodiZavudiKit::DashboardSectionID;

KPIOpenRoute KPIOpenRoute::of(std::optional<DashboardSectionID> target)
{
    if (!target)
        return {};
    switch (*target) {
    case DashboardSectionID::workoutChart:
        // The chart field keeps its default here and means nothing; equality still compares it, so
        // it is best left alone.
        return {Kind::trainingHome};
    case DashboardSectionID::sleep:
        return {Kind::chart, ChartSectionID::sleep};
    case DashboardSectionID::body:
        return {Kind::chart, ChartSectionID::body};
    case DashboardSectionID::activity:
        return {Kind::chart, ChartSectionID::activity};
    case DashboardSectionID::nutrition:
        return {Kind::chart, ChartSectionID::nutrition};
    case DashboardSectionID::vitals:
        return {Kind::chart, ChartSectionID::vitals};
    // These sections have no route of their own and, like a missing target, fall back to focusing
    // the KPI.
    case DashboardSectionID::training:
    case DashboardSectionID::dayTable:
    case DashboardSectionID::sources:
        break;
    }
    return {};
}

} // namespace DodiZavudiUI

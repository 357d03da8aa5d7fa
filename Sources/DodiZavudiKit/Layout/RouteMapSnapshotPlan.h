#pragma once

#include "DodiZavudiKit/Models/Training/WorkoutRouteView.h"

namespace Platform {
class Defaults;
}

namespace DodiZavudiKit {

// The switch for map backgrounds behind routes: on unless a boolean false is stored.
struct RouteMapSetting {
    static const QString key;
    static bool isOn(const Platform::Defaults& defaults);
};

// One map snapshot behind a route: its region, image size, appearance and cache key.
struct RouteMapSnapshotPlan {
    static constexpr qint64 step = 80;
    static constexpr double maxWidth = 1e6;

    WorkoutRouteView::Rect rect;
    qint64 pixelWidth = 0;
    qint64 pixelHeight = 0;
    bool dark = false;

    static std::optional<RouteMapSnapshotPlan> make(const WorkoutRouteView& view, double width, bool dark,
                                                    bool enabled);
    QString cacheKey() const;

    bool operator==(const RouteMapSnapshotPlan&) const = default;
};

} // namespace DodiZavudiKit

#pragma once

#include "DodiZavudiKit/Layout/RouteMapSnapshotPlan.h"
#include "Platform/MapSnapshotter.h"

namespace DodiZavudiUI {

// The map picture of one snapshot plan.
struct RouteMapSnapshot {
    // The plan's area, size and appearance as the snapshotter takes them.
    static Platform::MapSnapshotRequest request(const DodiZavudiKit::RouteMapSnapshotPlan& plan);
    // The picture, or none on any failure.
    static QCoro::Task<std::optional<QImage>> make(DodiZavudiKit::RouteMapSnapshotPlan plan,
                                                   Platform::MapSnapshotter& snapshotter);
};

} // namespace DodiZavudiUI

/*
 * Turns a plan into the snapshotter's request and awaits the picture, folding an empty image into
 * the same result as a missing one, so callers test for one failure.
 */
#include "DodiZavudiUI/Dashboard/Workout/RouteMapSnapshot.h"

namespace DodiZavudiUI {

Platform::MapSnapshotRequest RouteMapSnapshot::request(const DodiZavudiKit::RouteMapSnapshotPlan& plan)
{
    return {QRectF(plan.rect.x, plan.rect.y, plan.rect.width, plan.rect.height),
            QSize(int(plan.pixelWidth), int(plan.pixelHeight)), plan.dark};
}

// The plan comes by value because the coroutine may outlive the caller's own; the snapshotter is a
// reference and must live until the end.
QCoro::Task<std::optional<QImage>> RouteMapSnapshot::make(DodiZavudiKit::RouteMapSnapshotPlan plan,
                                                          Platform::MapSnapshotter& snapshotter)
{
    std::optional<QImage> image = co_await snapshotter.snapshot(request(plan));
    if (image && image->isNull())
        image.reset();
    co_return image;
}

} // namespace DodiZavudiUI

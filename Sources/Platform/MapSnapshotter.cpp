/*
 * Provides one shared snapshotter for the whole process, which answers without a picture.
 */
#include "Platform/MapSnapshotter.h"

namespace Platform {

MapSnapshotter& MapSnapshotter::shared()
{
    static NoMapSnapshotter none;
    return none;
}

QCoro::Task<std::optional<QImage>> NoMapSnapshotter::snapshot(MapSnapshotRequest) { co_return std::nullopt; }

} // namespace Platform

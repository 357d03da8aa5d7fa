#pragma once

#include <QCoro/QCoroTask>
#include <QImage>
#include <QRectF>
#include <QSize>

#include <optional>

namespace Platform {

// One map picture to render: an area of the world map in shares of its width and height (Web Mercator,
// origin top-left), the picture's size in points and the appearance.
struct MapSnapshotRequest {
    QRectF area;
    QSize size;
    bool dark = false;

    bool operator==(const MapSnapshotRequest&) const = default;
};

// Renders map pictures. A request names where a workout took place, so callers send one only after
// the user agreed to online content and left map backgrounds on.
class MapSnapshotter {
public:
    virtual ~MapSnapshotter() = default;

    // The picture, or none on any failure.
    virtual QCoro::Task<std::optional<QImage>> snapshot(MapSnapshotRequest request) = 0;

    // There is no map service here: the shared snapshotter answers no picture at once.
    static MapSnapshotter& shared();
};

// Answers every request with no picture, sending nothing anywhere.
class NoMapSnapshotter final : public MapSnapshotter {
public:
    QCoro::Task<std::optional<QImage>> snapshot(MapSnapshotRequest request) override;
};

} // namespace Platform

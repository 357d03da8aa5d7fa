#pragma once

#include <QPainterPath>
#include <QTransform>

namespace BramwickUI {

// The path with its curves flattened into lines at the resolution of the device it is drawn on (device
// maps the path's points to device pixels), as the rasteriser flattens fills. Qt's stroker offsets every
// cubic on its own, several times slower than stroking the same line as a polygon, and a little thin;
// stroked flattened, the line looks the same or truer. A path without curves comes back as it is.
QPainterPath flattened(const QPainterPath& path, const QTransform& device);

} // namespace BramwickUI

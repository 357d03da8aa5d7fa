/*
 * Flattens a path's curves in device space and maps the resulting lines back to the path's own
 * coordinates.
 */
#include "BramwickUI/Charts/FlattenedPath.h"

#include <QPolygonF>

namespace BramwickUI {

QPainterPath flattened(const QPainterPath& path, const QTransform& device)
{
    bool curved = false;
    for (int i = 0; i < path.elementCount() && !curved; ++i)
        curved = path.elementAt(i).isCurveTo();
    // Without an inverse the lines could not be mapped back, so the path is returned with its
    // curves.
    if (!curved || !device.isInvertible())
        return path;
    const QTransform back = device.inverted();
    QPainterPath flat;
    for (const QPolygonF& polygon : path.toSubpathPolygons(device)) {
        flat.addPolygon(back.map(polygon));
        // Closing the subpath makes the stroker join its ends instead of capping them.
        if (polygon.isClosed())
            flat.closeSubpath();
    }
    return flat;
}

} // namespace BramwickUI

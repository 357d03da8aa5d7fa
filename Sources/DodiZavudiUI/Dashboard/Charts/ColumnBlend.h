#pragma once

#include <QBrush>
#include <QList>
#include <QRectF>

class QPainter;

namespace DodiZavudiUI::ColumnBlend {

// Fills runs of device pixel columns, their ends rounded to device pixels, as the painter would, but
// writes what the columns reach beyond the core they share straight into the image: as polygons, those
// staircases cost the rasteriser far more than their pixels. It takes only what it draws exactly alike:
// a solid brush or a gradient that changes only down the image, at full opacity on the painter's own
// image, moved and scaled but neither turned nor clipped; otherwise it draws nothing and answers false.
bool fill(QPainter& painter, const QList<QRectF>& runs, const QBrush& fill);

} // namespace DodiZavudiUI::ColumnBlend

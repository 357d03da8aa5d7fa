#pragma once

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

namespace DodiZavudiUI::PixelColumns {

// Whether points in ascending x lie at least one a device pixel column on average: then a line through
// them is, column by column, one vertical run, and drawing those runs spares every point's stroke.
bool dense(const QList<QPointF>& points, double devicePixelRatio);

// One rectangle per device pixel column from first to last point, spanning the lowest to the highest y
// the straight line through the points reaches inside the column, grown by the margin above and below.
QList<QRectF> spans(const QList<QPointF>& points, double devicePixelRatio, double margin = 0);

// The runs of two lines over the same x joined per column: the region between them.
QList<QRectF> between(const QList<QRectF>& top, const QList<QRectF>& bottom);

// Rectangles in ascending x joined per device pixel column they cover, from the lowest to the highest
// of them there: opaque bars of one colour narrower than a pixel look the same and cost a rect a column.
QList<QRectF> merged(const QList<QRectF>& rects, double devicePixelRatio);

// Columns in ascending x outlined as staircase polygons, one for each run of up to 16 columns side by
// side: a polygon covers exactly its columns, and the rasteriser fills it in rows rather than in a
// span per column and row.
QList<QPolygonF> outlines(const QList<QRectF>& columns);

// Columns in ascending x split, for each run of up to 64 side by side, into the rectangle all of them
// cover and what each reaches above and below it: the rasteriser fills a rectangle in a span per row,
// whatever its width, with none of the outlines' corners to track.
struct Cores {
    QList<QRectF> cores;
    // In ascending x, as the outlines take them.
    QList<QRectF> above;
    QList<QRectF> below;
};
Cores cores(const QList<QRectF>& columns);

} // namespace DodiZavudiUI::PixelColumns

#pragma once

#include "DodiZavudiKit/Models/Chart/ChartView.h"

#include <QBrush>
#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>

#include <optional>

class QPainter;

namespace DodiZavudiUI {

// Maps a closed domain linearly onto a range of points, edge to edge, without inset.
struct LinearScale {
    double domainLower = 0;
    double domainUpper = 1;
    double rangeLower = 0;
    double rangeUpper = 1;

    // A collapsed domain maps everything to the range's start; a non-finite input counts as the start too.
    double operator()(double value) const;
};

// The x and y scales of one plot: x grows rightwards from 0, y upwards from the plot's bottom edge.
struct ChartScales {
    LinearScale x;
    LinearScale y;

    static ChartScales plot(DodiZavudiKit::ChartDomain xDomain, DodiZavudiKit::ChartDomain yDomain, QSizeF plot);
    QPointF operator()(double atX, double atY) const { return {x(atX), y(atY)}; }
};

// The stroke of a line or rule mark.
struct StrokeStyle {
    QColor color;
    double width = 1;
    Qt::PenCapStyle cap = Qt::FlatCap;
    Qt::PenJoinStyle join = Qt::MiterJoin;
    double miterLimit = 10;
    QList<qreal> dash; // in points, on and off; empty is solid

    QPen pen() const;
};

// The marks every chart of the dashboard draws with, on a painter in plot coordinates.
namespace ChartMarks {

// A cubic curve through the points that never overshoots between them (monotone in x), as d3's
// curveMonotoneX draws it; the points come in ascending x.
QPainterPath monotoneCurve(const QList<QPointF>& points);
// Appends the monotone curve to a path that already has a current point at points.first().
void appendMonotone(QPainterPath& path, const QList<QPointF>& points);

// Points at least as dense as device pixels are drawn as one run per device pixel column, from the
// line's lowest to its highest reach there: the curve would differ by less than a pixel, at the cost of
// stroking every point.
void line(QPainter& painter, const QList<QPointF>& points, const StrokeStyle& stroke);
// The region between two monotone curves over the same x positions, in runs like a line when dense,
// kept within the limit when there is one.
void area(QPainter& painter, const QList<QPointF>& top, const QList<QPointF>& bottom, const QBrush& fill,
          const std::optional<QRectF>& within = std::nullopt);
void point(QPainter& painter, QPointF centre, double diameter, const QColor& fill);
// A bar of fixed width centred on x from y0 to y1, with rounded corners of the given radius.
void bar(QPainter& painter, double x, double width, double y0, double y1, const QColor& fill, double radius = 0);
// Runs of whole device pixel columns, filled without antialiasing: none is needed across x, and their
// ends are rounded to device pixels. Short runs go as rectangles, tall ones as the core that runs side
// by side all cover and outlines of what they reach beyond it, which set the same pixels in fewer spans.
void columns(QPainter& painter, const QList<QRectF>& runs, const QBrush& fill);
void columnRects(QPainter& painter, const QList<QRectF>& runs, const QBrush& fill);
void columnOutlines(QPainter& painter, const QList<QRectF>& runs, const QBrush& fill);
void horizontalRule(QPainter& painter, double y, double x0, double x1, const StrokeStyle& stroke);
void verticalRule(QPainter& painter, double x, double y0, double y1, const StrokeStyle& stroke);
void rectangle(QPainter& painter, const QRectF& rect, const QColor& fill);

// Centre of a straight stroke across the device pixel grid so that it covers whole device pixels: an
// odd device width sits on a pixel's centre, an even one on a pixel edge.
double crisp(double position, double width, double devicePixelRatio);

} // namespace ChartMarks

} // namespace DodiZavudiUI

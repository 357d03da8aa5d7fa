#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace BramwickUI {

// The shapes the kit draws with. Continuous corners ease into the edges like the platform's squircles;
// when the radius is too large for that, the corner is circular.
struct Shape {
    enum class Kind { rectangle, roundedRect, capsule, circle };
    Kind kind = Kind::rectangle;
    qreal radius = 0;

    static Shape rectangle() { return {}; }
    static Shape rounded(qreal radius) { return {Kind::roundedRect, radius}; }
    static Shape capsule() { return {Kind::capsule, 0}; }
    static Shape circle() { return {Kind::circle, 0}; }

    QPainterPath path(const QRectF& rect) const;
    bool operator==(const Shape&) const = default;
};

namespace Painting {

QPainterPath continuousRoundedRect(const QRectF& rect, qreal radius);
void fill(QPainter& painter, const Shape& shape, const QRectF& rect, const QColor& color);
// The outline drawn inside the shape's bounds: the line's outer edge lies on the edge of the rect.
void strokeInside(QPainter& painter, const Shape& shape, const QRectF& rect, qreal width, const QColor& color);
QColor mix(const QColor& from, const QColor& to, qreal t);

// A soft shadow of a shape, blurred once per size, shape, blur and colour and then reused.
QImage shadowImage(const QSizeF& size, const Shape& shape, qreal blur, const QColor& color, qreal devicePixelRatio);
void drawShadow(QPainter& painter, const QRectF& rect, const Shape& shape, qreal blur, const QPointF& offset,
                const QColor& color);

} // namespace Painting
} // namespace BramwickUI

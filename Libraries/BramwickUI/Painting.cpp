#include "BramwickUI/Painting.h"

#include <QCache>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>

namespace BramwickUI {

namespace {

// Control points of one continuous corner, in multiples of the radius: (along the incoming edge back
// from the corner, along the outgoing edge).
constexpr qreal cornerPoints[10][2] = {
    {1.52866483, 0},          {1.08849323, 0},          {0.86840689, 0},          {0.63149399, 0.07491100},
    {0.37282392, 0.16905899}, {0.16905899, 0.37282392}, {0.07491100, 0.63149399}, {0, 0.86840689},
    {0, 1.08849323},          {0, 1.52866483},
};
constexpr qreal cornerExtent = 1.52866483;

void addCorner(QPainterPath& path, QPointF corner, QPointF incoming, QPointF outgoing, qreal r, bool first)
{
    auto at = [&](int i) { return corner - incoming * (cornerPoints[i][0] * r) + outgoing * (cornerPoints[i][1] * r); };
    if (first)
        path.moveTo(at(0));
    else
        path.lineTo(at(0));
    path.cubicTo(at(1), at(2), at(3));
    path.cubicTo(at(4), at(5), at(6));
    path.cubicTo(at(7), at(8), at(9));
}

void boxBlurAlpha(QImage& image, int radius)
{
    if (radius < 1)
        return;
    const int w = image.width();
    const int h = image.height();
    QList<int> line;
    auto pass = [&](bool horizontal) {
        const int length = horizontal ? w : h;
        const int lines = horizontal ? h : w;
        line.resize(length);
        for (int l = 0; l < lines; ++l) {
            auto pixel = [&](int i) -> QRgb& {
                auto* row = reinterpret_cast<QRgb*>(image.scanLine(horizontal ? l : i));
                return row[horizontal ? i : l];
            };
            for (int i = 0; i < length; ++i)
                line[i] = qAlpha(pixel(i));
            int sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += line[qBound(0, i, length - 1)];
            for (int i = 0; i < length; ++i) {
                const int a = sum / (2 * radius + 1);
                pixel(i) = qRgba(0, 0, 0, a);
                sum += line[qMin(i + radius + 1, length - 1)] - line[qMax(i - radius, 0)];
            }
        }
    };
    for (int i = 0; i < 3; ++i) {
        pass(true);
        pass(false);
    }
}

// Whether the painter draws pixels, where a copied image is what drawing would give: printers and
// vector formats keep shapes as shapes.
bool drawsPixels(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster;
}

// The key of a kept image: the numbers it is drawn from, as bytes. Formatting them as text cost a tenth
// of a card's paint.
QByteArray keyOf(std::initializer_list<double> numbers)
{
    return QByteArray(reinterpret_cast<const char*>(std::data(numbers)), qsizetype(numbers.size() * sizeof(double)));
}

// What a kept image is of, first in its key.
enum class KeptOf { rectangle, fill, stroke };

// An image kept by its key, up to some megabytes a thread: the same looks paint at every paint.
QImage keptImage(const QByteArray& key, const std::function<QImage()>& make)
{
    thread_local QCache<QByteArray, QImage> kept(8 * 1024);
    if (const QImage* found = kept.object(key))
        return *found;
    const QImage made = make();
    kept.insert(key, new QImage(made), qMax<qsizetype>(1, made.sizeInBytes() / 1024));
    return made;
}

// A translucent colour over a rectangle on the device's pixel grid, as an image of that colour: the
// raster engine blends an image many times faster than a translucent colour, which costs milliseconds
// for a sidebar. Anything else is left to the caller.
bool fillTranslucentRect(QPainter& painter, const QRectF& rect, const QColor& color)
{
    const QTransform toDevice = painter.deviceTransform();
    if (color.alpha() == 255 || !drawsPixels(painter) || toDevice.type() > QTransform::TxScale ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QRectF device = toDevice.mapRect(rect);
    const QRect pixels = device.toRect();
    // A small rectangle blends fast enough as it is.
    if (QRectF(pixels) != device || qint64(pixels.width()) * pixels.height() < 4096)
        return false;
    const QImage image = keptImage(
        keyOf({double(KeptOf::rectangle), double(pixels.width()), double(pixels.height()), double(color.rgba())}), [&] {
            QImage filled(pixels.size(), QImage::Format_ARGB32_Premultiplied);
            filled.fill(color);
            return filled;
        });
    painter.drawImage(toDevice.inverted().mapRect(QRectF(pixels)), image);
    return true;
}

// How far a shape's corners reach along its edges, when its corners are its own alone; none otherwise.
std::optional<qreal> cornerReach(const Shape& shape, const QRectF& rect)
{
    const qreal half = qMin(rect.width(), rect.height()) / 2;
    switch (shape.kind) {
    case Shape::Kind::rectangle:
        return 0;
    case Shape::Kind::roundedRect:
        if (shape.radius * cornerExtent > half)
            return std::nullopt;
        return shape.radius * cornerExtent;
    case Shape::Kind::capsule:
    case Shape::Kind::circle:
        return std::nullopt;
    }
    return std::nullopt;
}

// A piece of an image and where it goes in another.
struct Piece {
    QRect source;
    QRect target;
};

// An image of the pieces placed, as a painter copying them would place them: a piece one pixel wide or
// high is stretched along its place, any other copied as it is. Made pixel by pixel, as a painter costs
// more to begin on a new image than these copies take.
QImage placed(const QImage& from, const QSize& size, std::initializer_list<Piece> pieces)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (const Piece& piece : pieces)
        for (int row = 0; row < piece.target.height(); ++row) {
            const int sourceRow = piece.source.y() + (piece.source.height() == 1 ? 0 : row);
            const auto* source = reinterpret_cast<const QRgb*>(from.constScanLine(sourceRow)) + piece.source.x();
            auto* target = reinterpret_cast<QRgb*>(image.scanLine(piece.target.y() + row)) + piece.target.x();
            if (piece.source.width() == 1)
                std::fill_n(target, piece.target.width(), *source);
            else
                std::copy_n(source, piece.target.width(), target);
        }
    return image;
}

// A shape on the device's pixel grid, drawn from its pieces: the shape drawn once, kept by look, at the
// least size that holds its corners; its corners and its middle row and column, stretched along the
// edges, make the bands along its four edges. Filling or stroking the path of a card costs the raster
// engine a tenth of a millisecond or more, copying its pieces some microseconds. `line` is the width of
// the line drawn along the edges, if any; `draw` draws the shape into a rect; `inside` is the colour
// within the edges, if any. Anything else is left to the caller.
bool drawPieces(QPainter& painter, const Shape& shape, const QRectF& rect, qreal line, const QByteArray& look,
                const std::function<void(QPainter&, const QRectF&)>& draw, std::optional<QColor> inside)
{
    const std::optional<qreal> reach = cornerReach(shape, rect);
    const QTransform toDevice = painter.deviceTransform();
    if (!reach || !drawsPixels(painter) || toDevice.type() > QTransform::TxScale || toDevice.m11() != toDevice.m22() ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QRectF device = toDevice.mapRect(rect);
    const QRect pixels = device.toRect();
    const qreal scale = toDevice.m11();
    const int corner = qCeil(qMax(*reach, line) * scale);
    const int side = 2 * corner + 1;
    // A small shape is drawn about as fast as its pieces.
    if (QRectF(pixels) != device || pixels.width() < side || pixels.height() < side ||
        qint64(pixels.width()) * pixels.height() < 4096)
        return false;
    const QByteArray key = look + keyOf({scale, double(corner)});
    const QImage pieces = keptImage(key, [&] {
        QImage small(side, side, QImage::Format_ARGB32_Premultiplied);
        small.fill(Qt::transparent);
        QPainter drawn(&small);
        drawn.scale(scale, scale);
        draw(drawn, QRectF(0, 0, side / scale, side / scale));
        return small;
    });
    // Pieces are placed in device pixels, through the painter's own transform: a widget rendered into an
    // image of another pixel ratio is painted through a device whose ratio is not the image's.
    const QTransform fromDevice = toDevice.inverted();
    const int x = pixels.x();
    const int y = pixels.y();
    const int w = pixels.width();
    const int h = pixels.height();
    const int far = side - corner;
    const int middle = corner;
    // A band of the shape: pieces of the small one placed at their places in it, its middle row or
    // column stretched to the band's length. Made once for each length, then copied: the raster engine
    // copies an image many times faster than it stretches one, and each copy has a cost of its own.
    enum class Edge { top, bottom, left, right };
    auto band = [&](QRect target, Edge edge, std::initializer_list<Piece> parts) {
        const QByteArray bandKey = key + keyOf({double(edge), double(target.width()), double(target.height())});
        const QImage made = keptImage(bandKey, [&] { return placed(pieces, target.size(), parts); });
        painter.drawImage(fromDevice.mapRect(QRectF(target)), made);
    };
    const int along = w - 2 * corner;
    const int down = h - 2 * corner;
    band({x, y, w, corner}, Edge::top,
         {{{0, 0, corner, corner}, {0, 0, corner, corner}},
          {{middle, 0, 1, corner}, {corner, 0, along, corner}},
          {{far, 0, corner, corner}, {w - corner, 0, corner, corner}}});
    band({x, y + h - corner, w, corner}, Edge::bottom,
         {{{0, far, corner, corner}, {0, 0, corner, corner}},
          {{middle, far, 1, corner}, {corner, 0, along, corner}},
          {{far, far, corner, corner}, {w - corner, 0, corner, corner}}});
    band({x, y + corner, corner, down}, Edge::left, {{{0, middle, corner, 1}, {0, 0, corner, down}}});
    band({x + w - corner, y + corner, corner, down}, Edge::right, {{{far, middle, corner, 1}, {0, 0, corner, down}}});
    // Filled as a rectangle, which is faster than stretching its pixel.
    const QRectF within = fromDevice.mapRect(QRectF(x + corner, y + corner, along, down));
    if (inside && !fillTranslucentRect(painter, within, *inside))
        painter.fillRect(within, *inside);
    return true;
}

void fillPath(QPainter& painter, const Shape& shape, const QRectF& rect, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape.path(rect), color);
    painter.restore();
}

void strokePath(QPainter& painter, const Shape& shape, const QRectF& rect, qreal width, const QColor& color)
{
    const qreal inset = width / 2;
    Shape inner = shape;
    inner.radius = qMax<qreal>(0, shape.radius - inset);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(inner.path(rect.adjusted(inset, inset, -inset, -inset)));
    painter.restore();
}

QByteArray lookOf(KeptOf kind, qreal width, const Shape& shape, const QColor& color)
{
    return keyOf({double(kind), width, double(shape.kind), shape.radius, double(color.rgba())});
}

} // namespace

QPainterPath Shape::path(const QRectF& rect) const
{
    QPainterPath result;
    const qreal half = qMin(rect.width(), rect.height()) / 2;
    switch (kind) {
    case Kind::rectangle:
        result.addRect(rect);
        break;
    case Kind::roundedRect:
        return Painting::continuousRoundedRect(rect, radius);
    case Kind::capsule:
        result.addRoundedRect(rect, half, half);
        break;
    case Kind::circle: {
        const QPointF c = rect.center();
        result.addEllipse(QRectF(c.x() - half, c.y() - half, 2 * half, 2 * half));
        break;
    }
    }
    return result;
}

namespace Painting {

QPainterPath continuousRoundedRect(const QRectF& rect, qreal radius)
{
    QPainterPath path;
    const qreal half = qMin(rect.width(), rect.height()) / 2;
    if (radius <= 0) {
        path.addRect(rect);
        return path;
    }
    if (radius * cornerExtent > half) {
        const qreal r = qMin(radius, half);
        path.addRoundedRect(rect, r, r);
        return path;
    }
    addCorner(path, rect.topRight(), {1, 0}, {0, 1}, radius, true);
    addCorner(path, rect.bottomRight(), {0, 1}, {-1, 0}, radius, false);
    addCorner(path, rect.bottomLeft(), {-1, 0}, {0, -1}, radius, false);
    addCorner(path, rect.topLeft(), {0, -1}, {1, 0}, radius, false);
    path.closeSubpath();
    return path;
}

void fill(QPainter& painter, const Shape& shape, const QRectF& rect, const QColor& color)
{
    if (color.alpha() == 0)
        return;
    const auto draw = [&](QPainter& on, const QRectF& at) { fillPath(on, shape, at, color); };
    if (shape.kind == Shape::Kind::rectangle
            ? fillTranslucentRect(painter, rect, color)
            : drawPieces(painter, shape, rect, 0, lookOf(KeptOf::fill, 0, shape, color), draw, color))
        return;
    fillPath(painter, shape, rect, color);
}

void strokeInside(QPainter& painter, const Shape& shape, const QRectF& rect, qreal width, const QColor& color)
{
    if (color.alpha() == 0 || width <= 0)
        return;
    const auto draw = [&](QPainter& on, const QRectF& at) { strokePath(on, shape, at, width, color); };
    if (!drawPieces(painter, shape, rect, width, lookOf(KeptOf::stroke, width, shape, color), draw, std::nullopt))
        strokePath(painter, shape, rect, width, color);
}

QColor mix(const QColor& from, const QColor& to, qreal t)
{
    const qreal u = qBound<qreal>(0, t, 1);
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * u),
                            float(from.greenF() + (to.greenF() - from.greenF()) * u),
                            float(from.blueF() + (to.blueF() - from.blueF()) * u),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * u));
}

QImage shadowImage(const QSizeF& size, const Shape& shape, qreal blur, const QColor& color, qreal devicePixelRatio)
{
    const QByteArray key = keyOf(
        {size.width(), size.height(), double(shape.kind), shape.radius, blur, double(color.rgba()), devicePixelRatio});
    static QCache<QByteArray, QImage> cache(64);
    if (const QImage* cached = cache.object(key))
        return *cached;
    const int pad = qCeil(blur * 2 * devicePixelRatio);
    QImage mask(qCeil(size.width() * devicePixelRatio) + 2 * pad, qCeil(size.height() * devicePixelRatio) + 2 * pad,
                QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    {
        // Drawn in points, so the corners keep their radius at every pixel ratio.
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(pad, pad);
        p.scale(devicePixelRatio, devicePixelRatio);
        p.fillPath(shape.path(QRectF(QPointF(0, 0), size)), Qt::black);
    }
    // Three box passes approximate a Gaussian of the given radius.
    boxBlurAlpha(mask, qRound(blur * devicePixelRatio / 2));
    QImage tinted = mask.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&tinted);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(tinted.rect(), color);
    }
    tinted.setDevicePixelRatio(devicePixelRatio);
    cache.insert(key, new QImage(tinted));
    return tinted;
}

void drawShadow(QPainter& painter, const QRectF& rect, const Shape& shape, qreal blur, const QPointF& offset,
                const QColor& color)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QImage image = shadowImage(rect.size(), shape, blur, color, ratio);
    const qreal pad = qCeil(blur * 2 * ratio) / ratio;
    painter.drawImage(rect.topLeft() + offset - QPointF(pad, pad), image);
}

} // namespace Painting
} // namespace BramwickUI

#include "BramwickUI/Painting.h"

#include <QCache>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QtMath>

using namespace Qt::StringLiterals;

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

// A translucent colour over a rectangle on the device's pixel grid, as an image of that colour: the
// raster engine blends an image many times faster than a translucent colour, which costs milliseconds
// for a sidebar. Anything else is left to the caller.
bool fillTranslucentRect(QPainter& painter, const QRectF& rect, const QColor& color)
{
    const QTransform toDevice = painter.deviceTransform();
    if (color.alpha() == 255 || toDevice.type() > QTransform::TxScale ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QRectF device = toDevice.mapRect(rect);
    const QRect pixels = device.toRect();
    // A small rectangle blends fast enough as it is.
    if (QRectF(pixels) != device || qint64(pixels.width()) * pixels.height() < 4096)
        return false;
    const qreal ratio = painter.device()->devicePixelRatio();
    // Kept by look, up to some megabytes a thread: a sidebar paints the same glass at every paint.
    thread_local QCache<QString, QImage> kept(8 * 1024);
    const QString key = u"%1x%2/%3/%4"_s.arg(pixels.width()).arg(pixels.height()).arg(color.rgba()).arg(ratio);
    QImage image;
    if (const QImage* found = kept.object(key)) {
        image = *found;
    } else {
        image = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(color);
        kept.insert(key, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes() / 1024));
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(QPointF(pixels.topLeft()) / ratio, image);
    painter.restore();
    return true;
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
    if (shape.kind == Shape::Kind::rectangle && fillTranslucentRect(painter, rect, color))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape.path(rect), color);
    painter.restore();
}

void strokeInside(QPainter& painter, const Shape& shape, const QRectF& rect, qreal width, const QColor& color)
{
    if (color.alpha() == 0 || width <= 0)
        return;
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
    const QString key = u"%1x%2/%3/%4/%5/%6/%7"_s.arg(size.width())
                            .arg(size.height())
                            .arg(int(shape.kind))
                            .arg(shape.radius)
                            .arg(blur)
                            .arg(color.rgba())
                            .arg(devicePixelRatio);
    static QCache<QString, QImage> cache(64);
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

/*
 * Paints the pebble as translucent layers around one centre point: halo, body, highlight, inner
 * crescents, rim and dot, in that order. LumoPebble::paint moves and scales the painter once, then
 * hands the same PebbleBreath to the halo and the dot, while the crescents get only a colour made
 * from it. Halo and crescents need erasing, so they are built in offscreen images and then drawn
 * onto the target. The breath, the lift and the painter's current opacity are taken afresh on
 * every call.
 */
#include "DodiZavudiUI/Dashboard/Brand/LumoPebble.h"

#include "BramwickUI/Painting.h"

#include <QImage>
#include <QRadialGradient>

#include <cmath>

namespace DodiZavudiUI {

using BramwickUI::Shape;

namespace {

using Style = LumoPebbleStyle;

const QColor teal(62, 207, 178);
// The dot's light spot and deep edge, and the body's tinted centre and near-black edge.
const QColor dotLight = QColor::fromRgbF(173.9f / 255, 234.8f / 255, 222.7f / 255);
const QColor dotDeep = QColor::fromRgbF(50.5f / 255, 149.1f / 255, 130.0f / 255);
const QColor bodyCentre = QColor::fromRgbF(31.9f / 255, 67.7f / 255, 62.1f / 255);
const QColor bodyEdge(16, 16, 18);

// Alpha is set after brightening and replaces what the colour had, so the lift changes only the
// channels. At a factor of 1.15 the teal's green goes from 207 to about 238.
QColor lifted(const QColor& color, double lift, double opacity = 1)
{
    QColor result = brightened(color, lift);
    result.setAlphaF(float(opacity));
    return result;
}

QRectF circleAt(QPointF centre, double diameter)
{
    return QRectF(centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter);
}

// An offscreen layer in device pixels of the painter's target, drawn in points around `centre`.
QImage layer(const QPainter& painter, double side)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Rounded up so a fractional scale does not cut the last pixels: 26 points at a ratio of 1.25
    // are 32.5 pixels and become 33.
    const int pixels = int(std::ceil(side * ratio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // Set before any painting, so a painter on the image works in points.
    image.setDevicePixelRatio(ratio);
    // A new QImage has undefined pixels, so it has to be cleared.
    image.fill(Qt::transparent);
    return image;
}

// A circle's soft shadow drawn in an opaque colour at an opacity, so the cache key stays the same
// while the alpha breathes.
void circleShadow(QPainter& painter, QPointF centre, double diameter, double radius, QPointF offset, QColor color)
{
    // Read before the next line makes the colour opaque.
    const double opacity = color.alphaF();
    color.setAlphaF(1);
    painter.save();
    // Multiplied into the painter's own opacity, so the dot's glow fades with the dot: exhaled,
    // 0.72 * 0.34 gives about 0.24.
    painter.setOpacity(painter.opacity() * opacity);
    // A drop blur of 8.6 arrives here halved to 4.3 and is drawn as 4.25.
    BramwickUI::Painting::drawShadow(painter, circleAt(centre, diameter), Shape::circle(), quarterPoints(radius),
                                     offset, color);
    painter.restore();
}

} // namespace

// The discs are erased in a separate image because DestinationOut on the target would also cut
// away the background. The hole matters since the body painted over it is translucent and would
// let the black discs show through.
void PebbleOuterShadows::paint(QPainter& painter, QPointF centre) const
{
    // For the small pebble 20 + 44 gives 64 points, which leaves 22 on each side for blur and
    // offset.
    const double side = size + Style::shadowRoom;
    QImage image = layer(painter, side);
    {
        // Has its own block so that painting on the image has ended before the image is drawn.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF middle(side / 2, side / 2);
        circleShadow(p, middle, size, breath.dropBlur / 2, QPointF(0, Style::dropOffset),
                     QColor(0, 0, 0, qRound(breath.dropAlpha * 255)));
        circleShadow(p, middle, size, breath.glowBlur / 2, QPointF(0, 0), lifted(teal, lift, breath.glowAlpha));
        // Only what lies outside the pebble shows.
        p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(circleAt(middle, size));
    }
    painter.drawImage(QPointF(centre.x() - side / 2, centre.y() - side / 2), image);
}

// Fills a square with the colour, erases a circle shifted by dy and clips the rest to the
// unshifted circle. With dy 1 the hole sits one point lower, so a sliver stays along the top.
void InsetShadow::paint(QPainter& painter, QPointF centre) const
{
    const double side = size + Style::insetRoom;
    QImage image = layer(painter, side);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(QRectF(0, 0, side, side), color);
        p.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(circleAt(QPointF(side / 2, side / 2 + dy), size));
    }
    painter.save();
    QPainterPath clip;
    clip.addEllipse(circleAt(centre, size));
    // Intersecting keeps a clip the caller has already set.
    painter.setClipPath(clip, Qt::IntersectClip);
    if (blur > 0) {
        // The crescent is thin; a half-point blur only softens its inner edge.
        painter.setOpacity(painter.opacity() * 0.5);
        // For a blur of 0.5 the copies land a quarter point above and below the centre, so the
        // inner edge passes through a half-strength step.
        for (const double shift : {-blur, blur})
            painter.drawImage(QPointF(centre.x() - side / 2, centre.y() - side / 2 + shift / 2), image);
        painter.setOpacity(painter.opacity() * 2);
    } else {
        painter.drawImage(QPointF(centre.x() - side / 2, centre.y() - side / 2), image);
    }
    painter.restore();
}

// Scales about its own centre, on top of the pebble's scale: exhaled, the small dot is 8 * 0.92 *
// 0.94, about 6.9 points across.
void PebbleDot::paint(QPainter& painter, QPointF centre) const
{
    painter.save();
    painter.setOpacity(painter.opacity() * breath.dotOpacity);
    painter.translate(centre);
    painter.scale(breath.dotScale, breath.dotScale);
    const QRectF dot = circleAt(QPointF(0, 0), size);
    circleShadow(painter, QPointF(0, 0), size, breath.dotGlowBlur / 2, QPointF(0, 0),
                 lifted(teal, lift, breath.dotGlowAlpha));
    // In the 8-point dot the light spot lies 0.96 left of and 1.44 above the centre, and the pure
    // teal is reached about 4.7 points away from it (0.64 * 7.36).
    QRadialGradient fill(dot.left() + Style::dotLightX * size, dot.top() + Style::dotLightY * size,
                         Style::dotRadius * size);
    fill.setColorAt(0, lifted(dotLight, lift));
    fill.setColorAt(Style::dotTealStop, lifted(teal, lift));
    fill.setColorAt(1, lifted(dotDeep, lift));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(dot);
    painter.restore();
}

void LumoPebble::paint(QPainter& painter, QPointF centre, const PebbleBreath& breath) const
{
    // For the small pebble d is 18 in a frame of 20, for the medium one 22 in 24.
    const double d = frame() - Style::discInset;
    const double f = frame();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(centre);
    painter.scale(breath.pebbleScale, breath.pebbleScale);
    const QPointF origin(0, 0);
    const QRectF box = circleAt(origin, f);

    // Comes first so the body covers the hole; d plus the inset is the frame again, which gives
    // hole and body the same size.
    PebbleOuterShadows{breath, lift, d + Style::discInset}.paint(painter, origin);

    // The radius grows with the disc: 9.92 for small, 9.92 * 22 / 18 or about 12.1 for medium.
    // Past it the gradient holds its last colour, so the far edge stays filled.
    QRadialGradient body(box.left() + Style::bodyCentreX * f,
                         box.top() + (medium ? Style::mediumBodyCentreY : Style::smallBodyCentreY) * f,
                         Style::bodyRadius * d / Style::referenceDisc);
    body.setColorAt(0, lifted(bodyCentre, lift, Style::bodyInnerOpacity));
    body.setColorAt(1, lifted(bodyEdge, lift, Style::bodyOuterOpacity));
    painter.setPen(Qt::NoPen);
    painter.setBrush(body);
    painter.drawEllipse(box);

    QRadialGradient highlight(box.left() + (medium ? Style::mediumHighlightX : Style::smallHighlightX) * f,
                              box.top() + (medium ? Style::mediumHighlightY : Style::smallHighlightY) * f,
                              Style::highlightRadius * d / Style::referenceDisc);
    highlight.setColorAt(0, QColor(255, 255, 255, qRound(Style::highlightOpacity * 255)));
    // Ends fully transparent, so filling the whole box leaves the body beyond the radius as it
    // was.
    highlight.setColorAt(1, QColor(255, 255, 255, 0));
    painter.setBrush(highlight);
    painter.drawEllipse(box);

    QColor light(Qt::white);
    light.setAlphaF(float(breath.insetLight));
    // The crescents take d rather than the frame, which puts them one point further in, within the
    // rim.
    InsetShadow{light, Style::insetLightDy, 0, d}.paint(painter, origin);
    QColor shade(Qt::black);
    shade.setAlphaF(float(breath.insetDark));
    InsetShadow{shade, Style::insetDarkDy, Style::insetDarkBlur, d}.paint(painter, origin);

    BramwickUI::Painting::strokeInside(painter, Shape::circle(), box, Style::rimWidth,
                                       dark ? QColor(255, 255, 255, qRound(Style::darkRimOpacity * 255))
                                            : QColor(0, 0, 0, qRound(Style::lightRimOpacity * 255)));
    PebbleDot{breath, lift, medium ? Style::mediumDot : Style::smallDot}.paint(painter, origin);
    painter.restore();
}

} // namespace DodiZavudiUI

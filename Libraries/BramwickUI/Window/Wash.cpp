/*
 * Paints the page colour with soft elliptical glows over it, either as a whole or as the slice
 * behind a band. Wash paints at its own size, while BandBackground takes the environment's window
 * size and shifts the painter by the band's place in the window. Both go through the same paint
 * function, so a band lines up with the wash as long as that size matches the wash's.
 */
#include "BramwickUI/Window/Wash.h"

#include "BramwickUI/Environment.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Window/BramwickWindowRoot.h"
#include "BramwickUICore/Colour/BW.h"
#include "BramwickUICore/Geometry/WashGeometry.h"

#include <QPainter>
#include <QRadialGradient>

namespace BramwickUI {

using BramwickUICore::WashGeometry;

Wash::Wash(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void Wash::paint(QPainter& painter, const QSizeF& size, const BramwickTheme& theme, const QWidget* widget)
{
    painter.fillRect(QRectF(QPointF(0, 0), size), resolved(BramwickUICore::BW::page(), widget));
    for (const WashGeometry::Glow& glow : WashGeometry::glows(size)) {
        const DynamicColor& base = glow.role == WashGeometry::Role::accent  ? theme.accent
                                   : glow.role == WashGeometry::Role::glowB ? theme.glowB
                                                                            : theme.glowC;
        QColor colour = resolved(base.opacity(glow.opacity), widget);
        // The gradient reaches this clear end at the glow's stop and holds it from there on,
        // including beyond the radius.
        QColor clear = colour;
        clear.setAlphaF(0);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(glow.centre);
        // Squeezes a circle of radius rx into an ellipse: with rx 400 and ry 200 the factor is
        // 0.5. Both radii are divisors here, so neither may be zero.
        painter.scale(1, glow.ry / glow.rx);
        QRadialGradient gradient(QPointF(0, 0), glow.rx);
        gradient.setColorAt(0, colour);
        gradient.setColorAt(glow.stop, clear);
        gradient.setColorAt(1, clear);
        // Makes up for the vertical scale: 400 * 400 / 200 = 800, which the factor 0.5 brings back
        // to 400. The filled area thus reaches 2 * rx from the centre both across and down.
        const qreal tall = glow.rx * glow.rx / glow.ry;
        painter.fillRect(QRectF(-2 * glow.rx, -2 * tall, 4 * glow.rx, 4 * tall), gradient);
        painter.restore();
    }
}

void Wash::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QSizeF(size()), Environment::of(this).bramwickTheme(), this);
}

BandBackground::BandBackground(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

QPointF BandBackground::originInWindowSpace(const QWidget* band)
{
    // Starts at the band itself and takes the nearest widget with the name; without one, the
    // top-level window serves as the space.
    for (const QWidget* w = band; w; w = w->parentWidget()) {
        if (w->objectName() == bramwickWindowSpace)
            return band->mapTo(w, QPointF(0, 0));
    }
    return band->mapTo(band->window(), QPointF(0, 0));
}

void BandBackground::paint(QPainter& painter, const QWidget* band)
{
    const Environment& environment = Environment::of(band);
    painter.save();
    // A band at (0, 600) moves the picture up by 600, so its top edge shows what the wash has
    // there.
    painter.translate(-originInWindowSpace(band));
    Wash::paint(painter, environment.windowSize(), environment.bramwickTheme(), band);
    painter.restore();
}

void BandBackground::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, this);
}

} // namespace BramwickUI

/*
 * Paints a glowing dot whose opacity follows an ambient loop. Each step of the loop only asks for
 * a repaint; paintEvent then reads the opacity and the colour afresh, so a theme colour is not
 * stored here.
 */
#include "BramwickUI/Window/Pebble.h"

#include "BramwickUI/Environment.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUICore/Geometry/PebbleMath.h"

#include <QPainter>
#include <QtMath>

namespace BramwickUI {

using BramwickUICore::PebbleMath;

Pebble::Pebble(std::optional<DynamicColor> color, QWidget* parent)
    : QWidget(parent), m_color(std::move(color)),
      m_breathing(this, std::chrono::milliseconds(qRound64(PebbleMath::cycleSeconds * 1000)))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_breathing.setOnStep([this] { update(); });
}

DynamicColor Pebble::color() const { return m_color.value_or(Environment::of(this).bramwickTheme().accent); }

double Pebble::dotOpacity() const
{
    // An instant clock leaves nothing to animate, so a fixed opacity stands in for the loop's
    // value.
    if (m_breathing.clock().instant())
        return PebbleMath::restingOpacity;
    return PebbleMath::opacity(m_breathing.value());
}

QSize Pebble::sizeHint() const
{
    // The glow needs room on both sides: 9 + 2 * 6 = 21.
    const int side = qCeil(PebbleStyle::dot + 2 * PebbleStyle::glow);
    return QSize(side, side);
}

void Pebble::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Set before either shape is painted, so the glow and the dot fade together.
    painter.setOpacity(dotOpacity());
    const QColor colour = resolved(color(), this);
    const QRectF dot(PebbleStyle::glow, PebbleStyle::glow, PebbleStyle::dot, PebbleStyle::dot);
    Painting::drawShadow(painter, dot, Shape::circle(), PebbleStyle::glow, QPointF(0, 0), colour);
    Painting::fill(painter, Shape::circle(), dot, colour);
}

} // namespace BramwickUI

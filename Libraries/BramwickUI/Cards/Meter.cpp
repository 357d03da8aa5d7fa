/*
 * Paints a capsule track and, over it, a second capsule for the filled part. The stored fraction
 * is the single source for the fill width and the accessible value, both worked out by MeterMath
 * when asked for.
 */
#include "BramwickUI/Cards/Meter.h"

#include "BramwickUI/Environment.h"
#include "BramwickUI/Painting.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUICore/Colour/BW.h"
#include "BramwickUICore/Geometry/MeterMath.h"

#include <QPainter>
#include <QtMath>

namespace BramwickUI {

using BramwickUICore::MeterMath;

Meter::Meter(double fraction, std::optional<DynamicColor> color, qreal height, QWidget* parent)
    : QWidget(parent), m_fraction(fraction), m_color(std::move(color)), m_height(height)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The widget needs whole pixels, so a height of 5.5 reserves 6, while the bar is still painted
    // 5.5 high.
    setFixedHeight(qCeil(height));
}

void Meter::setFraction(double fraction)
{
    // The fraction is kept exactly as given; no range is applied here.
    m_fraction = fraction;
    update();
}

qreal Meter::fillWidth() const { return MeterMath::fillWidth(width(), m_height, m_fraction); }

QSize Meter::sizeHint() const { return QSize(100, qCeil(m_height)); }

QString Meter::accessibleValue() const { return MeterMath::accessibilityValue(m_fraction); }

void Meter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF track(0, 0, width(), m_height);
    Painting::fill(painter, Shape::capsule(), track, resolved(BramwickUICore::BW::ink(0.07), this));
    // Without a colour of its own the bar looks up the accent at each paint.
    const DynamicColor fill = m_color.value_or(Environment::of(this).bramwickTheme().accent);
    Painting::fill(painter, Shape::capsule(), QRectF(0, 0, fillWidth(), m_height), resolved(fill, this));
}

} // namespace BramwickUI

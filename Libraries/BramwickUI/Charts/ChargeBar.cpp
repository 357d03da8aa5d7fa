/*
 * Paints a capsule gauge by gathering its stored values into shapes, building a display list from
 * them and replaying it. The fraction passes through chargeFraction once, in the constructor, so
 * painting, fraction() and the spoken percentage all start from the same number.
 */
#include "BramwickUI/Charts/ChargeBar.h"

#include "BramwickUI/Charts/ChartReplay.h"
#include "BramwickUICore/Charts/ChargeBarGeometry.h"
#include "BramwickUICore/Charts/ChartColours.h"
#include "BramwickUICore/Colour/BW.h"

#include <QPainter>

#include <cmath>

namespace BramwickUI {

using namespace BramwickUICore;

ChargeBar::ChargeBar(double fraction, const QString& text, const DynamicColor& color,
                     const std::optional<QString>& symbol, std::optional<double> marker, qreal height, QWidget* parent)
    : QWidget(parent), m_fraction(chargeFraction(fraction)), m_text(text), m_color(color), m_symbol(symbol),
      m_marker(marker), m_height(height)
{
    setAccessibleName(text);
    // Rounded up so that a fractional height is not cut off: 27.5 gives a widget 28 pixels high,
    // while the drawing still gets 27.5.
    setFixedHeight(int(std::ceil(height)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString ChargeBar::accessibleValue() const { return chargePercentText(m_fraction); }

QSize ChargeBar::sizeHint() const { return {200, int(std::ceil(m_height))}; }

void ChargeBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const ChargeBarShapes shapes{m_fraction, m_marker, m_color, faintGround(0.07), BW::bone(), m_text, m_symbol};
    replay(painter, chargeBarDrawing(shapes, QSizeF(width(), m_height)), this);
}

} // namespace BramwickUI

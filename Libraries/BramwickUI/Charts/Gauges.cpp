/*
 * Holds a ring gauge and a half-circle dial that each store a spec and turn it into a display list
 * on demand. The track colour is left empty in the stored spec and filled in on a copy at each
 * drawing, since drawing() is const.
 */
#include "BramwickUI/Charts/Gauges.h"

#include "BramwickUICore/Charts/ChartColours.h"

namespace BramwickUI {

using namespace BramwickUICore;

RingGauge::RingGauge(double fraction, const DynamicColor& color, const QString& center,
                     const std::optional<QString>& caption, qreal lineWidth, QWidget* parent)
    : ChartCanvas(parent), m_spec{fraction, color, center, caption, lineWidth, {}}
{
    // A centre of "80%" with the caption "Used" is announced as "80% Used"; without a caption the
    // centre stands alone.
    setAccessibleName(caption ? center + u' ' + *caption : center);
}

ChartDrawing RingGauge::drawing(const QSizeF& size) const
{
    RingGaugeSpec spec = m_spec;
    spec.track = faintGround(0.07);
    return ringGaugeDrawing(spec, size);
}

Speedometer::Speedometer(double fraction, const QString& value, const std::optional<QString>& caption, QWidget* parent)
    : ChartCanvas(parent), m_spec{fraction, value, caption, {}}
{
    setAccessibleName(caption.value_or(QString()) + u' ' + value);
}

ChartDrawing Speedometer::drawing(const QSizeF& size) const
{
    SpeedometerSpec spec = m_spec;
    spec.track = faintGround(0.07);
    return speedometerDrawing(spec, size);
}

} // namespace BramwickUI

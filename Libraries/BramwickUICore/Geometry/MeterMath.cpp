#include "BramwickUICore/Geometry/MeterMath.h"

#include <algorithm>
#include <cmath>

namespace BramwickUICore {

double MeterMath::drawnFraction(double fraction)
{
    return std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0;
}

double MeterMath::fillWidth(double width, double height, double fraction)
{
    return std::max(height, width * drawnFraction(fraction));
}

QString MeterMath::accessibilityValue(double fraction)
{
    double percent = std::isfinite(fraction) ? std::round(fraction * 100) : 0.0;
    if (!std::isfinite(percent))
        percent = 0;
    // Formatted as a floating-point number: no integer conversion, and adding 0 turns -0 into 0.
    return QString::number(percent + 0.0, 'f', 0) + QStringLiteral(" %");
}

} // namespace BramwickUICore

#pragma once

#include <QString>

namespace BramwickUICore {

struct MeterMath {
    // The fraction as drawn: clamped to 0...1, and 0 when it is not a finite number.
    static double drawnFraction(double fraction);
    // The fill never gets shorter than a circle of the bar's height.
    static double fillWidth(double width, double height, double fraction);
    // "43 %": the fraction in percent, halves rounded away from zero; a non-finite fraction reads as the
    // bar draws it, "0 %".
    static QString accessibilityValue(double fraction);
};

} // namespace BramwickUICore

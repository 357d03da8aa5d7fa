/*
 * Computes the dot's opacity by running its rise and its fall through one easing curve.
 */
#include "BramwickUICore/Geometry/PebbleMath.h"

#include <algorithm>

namespace BramwickUICore {

namespace {
// The platform's ease-in-ease-out curve, cubic Bézier (0.42, 0) (0.58, 1), solved for x by bisection.
double easeInOut(double x)
{
    auto bezier = [](double t, double p1, double p2) {
        const double u = 1 - t;
        return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
    };
    double low = 0, high = 1, t = x;
    // Halving works because x grows steadily with t; 40 rounds narrow t to 2^-40.
    for (int i = 0; i < 40; ++i) {
        t = (low + high) / 2;
        (bezier(t, 0.42, 0.58) < x ? low : high) = t;
    }
    return bezier(t, 0, 1);
}
} // namespace

double PebbleMath::opacity(double progress)
{
    const double p = std::clamp(progress, 0.0, 1.0);
    constexpr double peak = 0.3;
    if (p <= peak)
        return breathingBase + (1 - breathingBase) * easeInOut(p / peak);
    // The fall takes the remaining 0.7: at 0.65 the curve gets and returns 0.5, so the opacity is
    // 1 - 0.45 * 0.5 = 0.775.
    return 1 - (1 - breathingBase) * easeInOut((p - peak) / (1 - peak));
}

} // namespace BramwickUICore

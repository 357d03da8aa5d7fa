/*
 * Turns progress through the cycle into the orb's scale and halo, and mixes colours towards white
 * or black.
 */
#include "BramwickUICore/Family/SignetMath.h"

#include "BramwickUICore/Family/EaseInEaseOut.h"

#include <algorithm>
#include <cmath>

namespace BramwickUICore::SignetMath {

namespace {
QColor towards(const QColor& color, double target, double amount)
{
    // Towards white by 0.35, a channel of 0.2 becomes 0.2 + 0.8 * 0.35 = 0.48.
    auto channel = [&](double x) { return x + (target - x) * amount; };
    return QColor::fromRgbF(float(channel(color.redF())), float(channel(color.greenF())), float(channel(color.blueF())),
                            color.alphaF());
}
} // namespace

bool breathes(bool reduceMotion) { return !reduceMotion; }

Breath breath(double progress)
{
    const double p = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    // The progress is folded at the middle: 0.25 and 0.75 both ease 0.5, so the cycle ends where
    // it began.
    const double e = easeInEaseOut(p <= 0.5 ? p * 2 : 2 - p * 2);
    return {1 + (swell - 1) * e, restingGlow + (breathingGlow - restingGlow) * e};
}

QColor lightTint(const QColor& color) { return towards(color, 1, 0.35); }

QColor deepTint(const QColor& color) { return towards(color, 0, 0.3); }

} // namespace BramwickUICore::SignetMath

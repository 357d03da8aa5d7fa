/*
 * Turns a point in time into the pebble's pose, and brightens colours. PebbleBreath::at folds the
 * date into a rise and fall between 0 and 1, curve eases that value, and eased blends the pose
 * between exhaled and inhaled. Equal dates give equal poses, as nothing but the fixed reference
 * date is kept.
 */
#include "DodiZavudiUI/Dashboard/Brand/PebbleBreath.h"

#include <algorithm>
#include <cmath>

namespace DodiZavudiUI {

namespace {

// One coordinate of a unit cubic bezier with control values a and b.
double bezier(double t, double a, double b)
{
    const double s = 1 - t;
    return 3 * s * s * t * a + 3 * s * t * t * b + t * t * t;
}

double lerp(double from, double to, double e) { return from + (to - from) * e; }

} // namespace

double PebbleBreath::curve(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    // x(t) rises monotonically for these control points, so bisection finds t.
    double low = 0;
    double high = 1;
    // Forty halvings narrow t to about 1e-12.
    for (int step = 0; step < 40; ++step) {
        const double mid = (low + high) / 2;
        (bezier(mid, PebbleBreathStyle::easeIn, PebbleBreathStyle::easeOut) < x ? low : high) = mid;
    }
    // The output coordinate has control values 0 and 1: x 0.25 gives about 0.13, x 0.5 gives 0.5.
    return bezier((low + high) / 2, 0, 1);
}

PebbleBreath PebbleBreath::eased(double e)
{
    constexpr const PebbleBreath& from = PebbleBreathStyle::exhaled;
    constexpr const PebbleBreath& to = PebbleBreathStyle::inhaled;
    // Filled by position, so the order must match the declaration of the fields.
    return {lerp(from.pebbleScale, to.pebbleScale, e), lerp(from.dropAlpha, to.dropAlpha, e),
            lerp(from.dropBlur, to.dropBlur, e),       lerp(from.glowAlpha, to.glowAlpha, e),
            lerp(from.glowBlur, to.glowBlur, e),       lerp(from.insetLight, to.insetLight, e),
            lerp(from.insetDark, to.insetDark, e),     lerp(from.dotScale, to.dotScale, e),
            lerp(from.dotOpacity, to.dotOpacity, e),   lerp(from.dotGlowAlpha, to.dotGlowAlpha, e),
            lerp(from.dotGlowBlur, to.dotGlowBlur, e)};
}

PebbleBreath PebbleBreath::at(const QDateTime& date)
{
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    const double seconds = double(reference.msecsTo(date)) / 1000.0;
    // The remainder lies in -1.8...1.8, so negatives move up by one period: 2.7 s gives -0.9, then
    // 2.7, p 1.5 and u 0.5.
    const double t = std::remainder(seconds, period);
    const double inCycle = t < 0 ? t + period : t;
    const double p = inCycle / (period / 2);
    const double u = p <= 1 ? p : 2 - p;
    return eased(curve(u));
}

QColor brightened(const QColor& color, double factor)
{
    if (factor == 1)
        return color;
    const QColor rgb = color.toRgb();
    if (!rgb.isValid())
        return color;
    // The clamp matters for light colours: 0.92 * 1.15 would be 1.06.
    const auto scaled = [&](float channel) { return std::min(float(factor) * channel, 1.0f); };
    return QColor::fromRgbF(scaled(rgb.redF()), scaled(rgb.greenF()), scaled(rgb.blueF()), rgb.alphaF());
}

} // namespace DodiZavudiUI

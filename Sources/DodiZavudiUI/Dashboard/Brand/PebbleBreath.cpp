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
    for (int step = 0; step < 40; ++step) {
        const double mid = (low + high) / 2;
        (bezier(mid, 0.42, 0.58) < x ? low : high) = mid;
    }
    return bezier((low + high) / 2, 0, 1);
}

PebbleBreath PebbleBreath::eased(double e)
{
    return {lerp(0.94, 1.06, e), lerp(0.34, 0.28, e), lerp(8, 10, e),      lerp(0.18, 0.42, e),
            lerp(7, 16, e),      lerp(0.24, 0.30, e), lerp(0.22, 0.20, e), lerp(0.92, 1.08, e),
            lerp(0.72, 1.00, e), lerp(0.34, 0.70, e), lerp(5, 12, e)};
}

PebbleBreath PebbleBreath::at(const QDateTime& date)
{
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    const double seconds = double(reference.msecsTo(date)) / 1000.0;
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
    const auto scaled = [&](float channel) { return std::min(float(factor) * channel, 1.0f); };
    return QColor::fromRgbF(scaled(rgb.redF()), scaled(rgb.greenF()), scaled(rgb.blueF()), rgb.alphaF());
}

} // namespace DodiZavudiUI

/*
 * Finds a focus ring colour that contrasts enough with everything around it. The preferred colour
 * is first made opaque, then scored by its worst contrast against the surroundings. If that falls
 * short, mixes towards white and black are tried in growing steps until one passes or the steps
 * run out.
 */
#include "BramwickUICore/Colour/FocusRingContrast.h"

#include <cmath>

namespace BramwickUICore {

namespace {

// Undoes the sRGB transfer curve, since luminance weights apply to linear light; the small values
// use the curve's straight segment.
double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    const QColor rgb = FocusRingContrast::composite(colour, Qt::black);
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

QColor mix(const QColor& from, const QColor& to, double amount)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * amount),
                            float(from.greenF() + (to.greenF() - from.greenF()) * amount),
                            float(from.blueF() + (to.blueF() - from.blueF()) * amount));
}

} // namespace

double FocusRingContrast::ratio(const QColor& a, const QColor& b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor FocusRingContrast::composite(const QColor& over, const QColor& under)
{
    const double alpha = over.alphaF();
    const QColor base = under.toRgb();
    const QColor top = over.toRgb();
    return QColor::fromRgbF(float(top.redF() * alpha + base.redF() * (1 - alpha)),
                            float(top.greenF() * alpha + base.greenF() * (1 - alpha)),
                            float(top.blueF() * alpha + base.blueF() * (1 - alpha)));
}

double FocusRingContrast::lowest(const QColor& ring, const QList<QColor>& surroundings)
{
    // 21 is the highest possible ratio, black against white, so an empty list returns it and the
    // preferred colour is accepted.
    double result = 21;
    for (const QColor& surrounding : surroundings)
        result = std::min(result, ratio(ring, surrounding));
    return result;
}

QColor FocusRingContrast::ringColor(const QColor& preferred, const QList<QColor>& surroundings)
{
    const QColor start = composite(preferred, surroundings.isEmpty() ? QColor(Qt::black) : surroundings.first());
    QColor best = start;
    double bestRatio = lowest(start, surroundings);
    constexpr int steps = 40;
    // Steps are 2.5% apart. A black ring on black starts at ratio 1; mixed towards white it
    // reaches about 2.7 at step 13 and 3.01 at step 14, where the search stops.
    for (int step = 0; step <= steps && bestRatio < minimum; ++step) {
        const double amount = double(step) / steps;
        for (const QColor& end : {QColor(Qt::white), QColor(Qt::black)}) {
            const QColor candidate = mix(start, end, amount);
            const double candidateRatio = lowest(candidate, surroundings);
            // The smallest change that is enough wins; on a tie the lighter mix.
            if (candidateRatio > bestRatio) {
                best = candidate;
                bestRatio = candidateRatio;
                // Leaves only the inner loop, which keeps the black mix of this step from
                // replacing the white one; the outer condition then ends the search.
                if (bestRatio >= minimum)
                    break;
            }
        }
    }
    return best;
}

} // namespace BramwickUICore

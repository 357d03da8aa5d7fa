/*
 * Computes the two sky colours for an hour from a list of phases. `sky` looks for a phase start
 * within half a transition and mixes the colours on both sides of it; elsewhere it takes the
 * colours of the phase that `phase` finds.
 */
#include "BramwickUICore/Family/DaylightBlend.h"

#include <cmath>

namespace BramwickUICore::DaylightBlend {

namespace {
// Onto 0 ..< 24; a value that is not a number stays one and matches nothing.
double normalised(double hour)
{
    const double h = std::fmod(hour, 24.0);
    return h < 0 ? h + 24 : h;
}
} // namespace

double hour(const QDateTime& time)
{
    const QTime clock = time.time();
    return clock.hour() + clock.minute() / 60.0 + clock.second() / 3600.0;
}

// Searches from the latest start backwards. An hour before the first start belongs to the last
// phase, carried over midnight. The result refers into `phases`, so the list must outlive it.
const Phase& phase(double hour, const QList<Phase>& phases)
{
    const double h = normalised(hour);
    for (auto it = phases.crbegin(); it != phases.crend(); ++it) {
        if (it->fromHour <= h)
            return *it;
    }
    return phases.last();
}

Sky sky(double hour, const QList<Phase>& phases)
{
    if (phases.isEmpty())
        return {0, 0};
    if (phases.size() == 1)
        return {phases.first().sky1, phases.first().sky2};
    const double h = normalised(hour);
    for (qsizetype i = 0; i < phases.size(); ++i) {
        const Phase& next = phases[i];
        const Phase& previous = phases[i == 0 ? phases.size() - 1 : i - 1];
        // The distance wraps at midnight: at 23.75 a phase starting at 0 gives 23.75, then -0.25,
        // so t is 0.25.
        double d = h - next.fromHour;
        if (d > 12)
            d -= 24;
        if (d < -12)
            d += 24;
        if (std::abs(d) < transition / 2) {
            const double t = d + transition / 2;
            return {mix(previous.sky1, next.sky1, t), mix(previous.sky2, next.sky2, t)};
        }
    }
    const Phase& current = phase(h, phases);
    return {current.sky1, current.sky2};
}

quint32 mix(quint32 a, quint32 b, double t)
{
    // A t that is not a number fails the comparison and counts as 0.
    const double f = t > 0 ? (t > 1 ? 1.0 : t) : 0.0;
    quint32 result = 0;
    for (int shift : {24, 16, 8, 0}) {
        const double ca = (a >> shift) & 0xFF;
        const double cb = (b >> shift) & 0xFF;
        result |= quint32(std::round(ca + f * (cb - ca))) << shift;
    }
    return result;
}

} // namespace BramwickUICore::DaylightBlend

/*
 * Scales values by one shared top, whose floor keeps an all-zero list from dividing by zero;
 * fractions are not clamped, so 12 against a ceiling of 10 gives 1.2.
 */
#include "BramwickUICore/Charts/BarListMath.h"

#include <algorithm>
#include <cmath>

namespace BramwickUICore {

QList<qreal> barListFractions(const QList<qreal>& values, std::optional<qreal> ceiling)
{
    qreal top = 1e-9;
    if (ceiling)
        top = *ceiling;
    else
        for (const qreal v : values)
            top = std::max(top, v);
    QList<qreal> fractions;
    for (const qreal v : values) {
        const qreal f = v / top;
        fractions.append(std::isfinite(f) ? f : 0);
    }
    return fractions;
}

} // namespace BramwickUICore

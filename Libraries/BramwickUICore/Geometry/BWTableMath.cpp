/*
 * Shares a table's width among its columns by weight.
 */
#include "BramwickUICore/Geometry/BWTableMath.h"

#include <algorithm>
#include <numeric>

namespace BramwickUICore {

QList<qreal> BWTableMath::columnWidths(const QList<qreal>& weights, qsizetype columns, qreal width)
{
    // Weights 0.25 and 0.25 at width 400 get 100 each, because the divisor stays at 1; this also
    // avoids dividing by zero.
    const qreal total = std::max<qreal>(std::accumulate(weights.begin(), weights.end(), qreal(0)), 1);
    QList<qreal> widths;
    for (qsizetype i = 0; i < columns; ++i)
        widths.append(i < weights.size() ? weights.at(i) * width / total : 0);
    return widths;
}

} // namespace BramwickUICore

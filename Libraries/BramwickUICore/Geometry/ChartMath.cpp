#include "BramwickUICore/Geometry/ChartMath.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace BramwickUICore {

int ChartMath::gridColumns(qreal width, qreal minWidth, qreal spacing, qsizetype count, std::optional<int> fixed)
{
    if (fixed)
        return std::max(*fixed, 1);
    const int cap = int(std::clamp<qsizetype>(count, 1, INT_MAX));
    if (minWidth + spacing <= 0)
        return cap;
    const double c = (width + spacing) / (minWidth + spacing);
    if (std::isnan(c))
        return 1;
    const double whole = std::floor(c);
    if (whole <= 1)
        return 1;
    if (whole >= cap)
        return cap;
    return int(whole);
}

} // namespace BramwickUICore

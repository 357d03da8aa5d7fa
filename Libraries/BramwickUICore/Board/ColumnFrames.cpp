/*
 * Places columns in two passes, first summing fixed widths and counting flexible ones, then
 * stepping right from the inset. At 300 points, a fixed 100 and two flexible columns leave (300 -
 * 100 - 36) / 2 = 82 each, starting at 6, 118 and 212.
 */
#include "BramwickUICore/Board/ColumnFrames.h"

#include <algorithm>

namespace BramwickUICore {

QList<ColumnFrames::Frame> ColumnFrames::frames(double totalWidth, const QList<std::optional<double>>& widths)
{
    double fixed = 0;
    qsizetype flexible = 0;
    for (const auto& width : widths) {
        if (width)
            fixed += *width;
        else
            ++flexible;
    }
    const double gaps = widths.isEmpty() ? 0 : gap * double(widths.size() - 1) + 2 * inset;
    const double share = flexible ? std::max((totalWidth - fixed - gaps) / double(flexible), 0.0) : 0;
    QList<Frame> result;
    double x = inset;
    for (const auto& width : widths) {
        const double w = width.value_or(share);
        result.append({x, w});
        x += w + gap;
    }
    return result;
}

} // namespace BramwickUICore

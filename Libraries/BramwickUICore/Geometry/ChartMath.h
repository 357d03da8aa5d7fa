#pragma once

#include <QtGlobal>

#include <optional>

namespace BramwickUICore {

struct ChartMath {
    // Columns of a wrapping grid: a fixed count (at least 1), or as many minimum-width columns with
    // their gaps as fit, at least 1 and at most the number of items. Decided in floating point, so a
    // huge or undefined quotient never reaches an integer conversion.
    static int gridColumns(qreal width, qreal minWidth, qreal spacing, qsizetype count, std::optional<int> fixed);
};

} // namespace BramwickUICore

#pragma once

#include <QRectF>
#include <QSizeF>

namespace DodiZavudiKit {

// The main window's sizes. `centered` works in screen coordinates with y growing upwards; callers on
// a y-down system convert before and after.
struct WindowMetrics {
    static constexpr QSizeF minimumSize{720, 520};
    static constexpr QSizeF preferredSize{1200, 680};

    static QSizeF initialSize(QSizeF visible);
    // `frame` is (min-x, min-y, width, height) with min-y the bottom edge.
    static QRectF centered(QSizeF window, const QRectF& frame);
};

} // namespace DodiZavudiKit

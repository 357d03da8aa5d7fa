#pragma once

#include <QRectF>

namespace BramwickUICore {

// A reading column: content at most maxWidth wide with 28 points on either side, centred in the
// available width.
struct ReadingColumn {
    static constexpr qreal sidePadding = 28;
    // The content's rectangle inside a container of the given size.
    static QRectF contentRect(const QRectF& container, qreal maxWidth);
};

} // namespace BramwickUICore

#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace DodiZavudiUI {

// Places one floating tip next to its anchor inside the visible page viewport (below the sticky
// header) and gives the position back in the host's coordinates, so the tip can reach beyond its card.
struct FloatingTipLayout {
    QPointF offset;  // the host's origin in the page viewport
    QSizeF viewport; // zero until the page has measured it
    double topInset = 0;
    QRectF anchor; // in the host's coordinates

    // The layout takes what it is offered; an open dimension counts as 10 points.
    static QSizeF size(std::optional<double> proposedWidth, std::optional<double> proposedHeight);
    // The tip's top-left corner in the host's coordinates, for a tip of that size in these bounds.
    QPointF place(QSizeF tip, const QRectF& bounds) const;
};

} // namespace DodiZavudiUI

#pragma once

#include <QRectF>
#include <QSizeF>

#include <optional>

namespace DodiZavudiUI {

// Places one tooltip beside an anchor inside its host, without gliding: right of and below the anchor
// by 10 points, flipped per axis when it would cross the far edge, never before the host's origin.
struct TooltipPlacement {
    double anchorX = 0;
    double pointerY = 0;

    // The layout takes what it is offered; an open dimension counts as 10 points.
    static QSizeF size(std::optional<double> proposedWidth, std::optional<double> proposedHeight);
    QRectF place(QSizeF tip, const QRectF& bounds) const;
};

} // namespace DodiZavudiUI

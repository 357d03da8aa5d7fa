#pragma once

#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QUuid>

#include <optional>

namespace DodiZavudiUI {

// Where an info popup sits beside its button, and which button a click hits.
struct InfoPopupGeometry {
    enum class Alignment { leading, trailing };

    static constexpr double gap = 6;
    static constexpr double maxWidth = 352;
    static constexpr double windowShare = 0.72;
    static constexpr double edgeInset = 8;

    static double width(QSizeF window);
    // Below the button, above when it would not fit, aligned to the button's edge, 8 inside the window.
    static QPointF origin(const QRectF& button, QSizeF size, Alignment alignment, QSizeF window);
    // The part of a frame inside the clip; none when nothing with an area is left.
    static std::optional<QRectF> visibleFrame(const QRectF& frame, const QRectF& clip);
    // Among the frames containing the point (edges included), the one whose centre is nearest; of
    // equally near ones the first in the list wins.
    static std::optional<QUuid> hit(QPointF point, const QList<QPair<QUuid, QRectF>>& frames);
};

} // namespace DodiZavudiUI

#pragma once

#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <cmath>
#include <optional>

namespace DodiZavudiKit {

// The info popup of an (i) button: its width, where it opens, which button a click hit and how much
// of a button its clipping container shows. Coordinates grow downwards from the window's top left.
struct InfoPopupGeometry {
    enum class Alignment { leading, trailing };

    static constexpr double gap = 6;
    static constexpr double maxWidth = 352;
    static constexpr double windowShare = 0.72;
    static constexpr double edgeInset = 8;

    static double width(QSizeF window);
    static QPointF origin(const QRectF& button, QSizeF size, Alignment alignment, QSizeF window);
    static std::optional<QRectF> visibleFrame(const QRectF& frame, const QRectF& clip);

    // Among the frames holding the point (edges included), the key whose centre is nearest.
    template <typename Key> static std::optional<Key> hit(QPointF point, const QHash<Key, QRectF>& frames)
    {
        std::optional<Key> best;
        double bestDistance = 0;
        for (auto it = frames.begin(); it != frames.end(); ++it) {
            const QRectF& f = it.value();
            if (point.x() < f.left() || point.x() > f.right() || point.y() < f.top() || point.y() > f.bottom())
                continue;
            const QPointF d = f.center() - point;
            const double distance = std::hypot(d.x(), d.y());
            if (!best || distance < bestDistance) {
                best = it.key();
                bestDistance = distance;
            }
        }
        return best;
    }
};

} // namespace DodiZavudiKit

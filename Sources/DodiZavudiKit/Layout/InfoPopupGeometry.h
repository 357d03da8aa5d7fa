#pragma once

#include <QHash>
#include <QList>
#include <QPair>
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
        return nearest<Key>(point, frames.keyValueBegin(), frames.keyValueEnd());
    }
    // The same over frames in order: of equally near ones the first in the list wins.
    template <typename Key> static std::optional<Key> hit(QPointF point, const QList<QPair<Key, QRectF>>& frames)
    {
        return nearest<Key>(point, frames.begin(), frames.end());
    }

private:
    template <typename Key, typename Iterator>
    static std::optional<Key> nearest(QPointF point, Iterator it, Iterator end)
    {
        std::optional<Key> best;
        double bestDistance = 0;
        for (; it != end; ++it) {
            const auto [key, f] = *it;
            if (point.x() < f.left() || point.x() > f.right() || point.y() < f.top() || point.y() > f.bottom())
                continue;
            const QPointF d = f.center() - point;
            const double distance = std::hypot(d.x(), d.y());
            if (!best || distance < bestDistance) {
                best = key;
                bestDistance = distance;
            }
        }
        return best;
    }
};

} // namespace DodiZavudiKit

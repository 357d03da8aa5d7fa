#pragma once

#include <QString>

#include <functional>
#include <optional>

class QMimeData;

namespace BramwickUI {

// The drop target of one edit tile. The board's own dragging state names the tile in flight; the
// dropped item's content is never read, so a drag this board did not start changes nothing.
struct TileDropDelegate {
    QString target;
    std::function<std::optional<QString>()> dragging;
    std::function<void(std::optional<QString>)> setDragging;
    // An animated layout write: the dragged tile onto the target.
    std::function<void(const QString& id, const QString& onto)> moveOnto;

    static bool accepts(const QMimeData* data);
    // Entering reorders at once; dropping ends the drag.
    void dropEntered() const;
    void performDrop() const;
};

} // namespace BramwickUI

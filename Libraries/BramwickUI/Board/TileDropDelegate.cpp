/*
 * Accepts drags that carry plain text, moves the board's dragged tile onto a different tile it
 * enters, and clears the dragging state on drop.
 */
#include "BramwickUI/Board/TileDropDelegate.h"

#include <QMimeData>

namespace BramwickUI {

bool TileDropDelegate::accepts(const QMimeData* data) { return data && data->hasFormat(QStringLiteral("text/plain")); }

void TileDropDelegate::dropEntered() const
{
    const std::optional<QString> dragged = dragging();
    if (dragged && *dragged != target)
        moveOnto(*dragged, target);
}

void TileDropDelegate::performDrop() const { setDragging(std::nullopt); }

} // namespace BramwickUI

/*
 * Adds a one-pixel centre line to DragHandle's drag logic; hover flags and the base class's drag
 * state together decide whether it is painted, so it stays visible when a drag carries the pointer
 * outside.
 */
#include "BramwickUI/Board/ColumnResizeHandle.h"

#include "BramwickUI/Resolve.h"
#include "BramwickUICore/Colour/BW.h"

#include <QPainter>

namespace BramwickUI {

ColumnResizeHandle::ColumnResizeHandle(const QString& help, QWidget* parent)
    : DragHandle(Qt::SplitHCursor, help, 1, parent)
{
    setFixedWidth(hitWidth);
}

void ColumnResizeHandle::paintEvent(QPaintEvent*)
{
    if (!lineShown())
        return;
    QPainter(this).fillRect(QRectF(width() / 2.0 - 0.5, 0, 1, height()), resolved(BramwickUICore::BW::line(), this));
}

void ColumnResizeHandle::enterEvent(QEnterEvent*)
{
    m_hover = true;
    update();
}

void ColumnResizeHandle::leaveEvent(QEvent*)
{
    m_hover = false;
    update();
}

} // namespace BramwickUI

/*
 * Turns a left-button drag into horizontal distances: the press stores its global x, moves report
 * their offset from it, and the release clears the press and ends the drag.
 */
#include "BramwickUI/Board/HorizontalDragHandle.h"

#include "BramwickUI/Board/PlainToolTip.h"

#include <QMouseEvent>

namespace BramwickUI {

HorizontalDragHandle::HorizontalDragHandle(Qt::CursorShape cursor, const QString& help, QWidget* parent)
    : QWidget(parent)
{
    setCursor(cursor);
    setToolTip(plainToolTip(help));
}

void HorizontalDragHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressX = event->globalPosition().x();
}

void HorizontalDragHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressX || !(event->buttons() & Qt::LeftButton))
        return;
    const qreal dx = event->globalPosition().x() - *m_pressX;
    // The threshold holds only until the drag starts, so moving back to within a point of the
    // press still reports. A plain click emits no dragEnded.
    if (!m_dragging && std::abs(dx) < 1)
        return;
    m_dragging = true;
    update();
    Q_EMIT dragged(dx);
}

void HorizontalDragHandle::mouseReleaseEvent(QMouseEvent*)
{
    m_pressX.reset();
    if (!m_dragging)
        return;
    m_dragging = false;
    update();
    Q_EMIT dragEnded();
}

void HorizontalDragHandle::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT resetRequested();
}

} // namespace BramwickUI

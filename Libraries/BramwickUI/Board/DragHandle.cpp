/*
 * Turns a left press, moves and a release into drag signals, with m_pressAt as the origin and
 * m_dragging set once the threshold is passed.
 */
#include "BramwickUI/Board/DragHandle.h"

#include "BramwickUI/Board/PlainToolTip.h"

#include <QMouseEvent>

#include <cmath>

namespace BramwickUI {

DragHandle::DragHandle(Qt::CursorShape cursor, const QString& help, qreal minDistance, QWidget* parent)
    : QWidget(parent), m_minDistance(minDistance)
{
    setCursor(cursor);
    setToolTip(plainToolTip(help));
    setAccessibleName(help);
}

void DragHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressAt = event->globalPosition();
}

void DragHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressAt || !(event->buttons() & Qt::LeftButton))
        return;
    const QPointF translation = event->globalPosition() - *m_pressAt;
    if (!m_dragging && std::hypot(translation.x(), translation.y()) < m_minDistance)
        return;
    m_dragging = true;
    update();
    Q_EMIT dragged(translation);
}

void DragHandle::mouseReleaseEvent(QMouseEvent*)
{
    // A release before the threshold ends here, so dragEnded follows only a drag that was
    // reported.
    m_pressAt.reset();
    if (!m_dragging)
        return;
    m_dragging = false;
    update();
    Q_EMIT dragEnded();
}

// A second press arrives here instead of in mousePressEvent, so m_pressAt stays empty and moving
// on with the button down drags nothing.
void DragHandle::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT resetRequested();
}

} // namespace BramwickUI

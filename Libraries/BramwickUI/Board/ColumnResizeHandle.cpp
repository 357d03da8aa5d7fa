#include "BramwickUI/Board/ColumnResizeHandle.h"

#include "BramwickUI/Board/PlainToolTip.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUICore/Colour/BW.h"

#include <QMouseEvent>
#include <QPainter>

namespace BramwickUI {

ColumnResizeHandle::ColumnResizeHandle(const QString& help, QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::SplitHCursor);
    setToolTip(plainToolTip(help));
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

void ColumnResizeHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressX = event->globalPosition().x();
}

void ColumnResizeHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressX || !(event->buttons() & Qt::LeftButton))
        return;
    const qreal dx = event->globalPosition().x() - *m_pressX;
    if (!m_dragging && std::abs(dx) < 1)
        return;
    m_dragging = true;
    update();
    Q_EMIT dragged(dx);
}

void ColumnResizeHandle::mouseReleaseEvent(QMouseEvent*)
{
    m_pressX.reset();
    if (!m_dragging)
        return;
    m_dragging = false;
    update();
    Q_EMIT dragEnded();
}

void ColumnResizeHandle::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT resetRequested();
}

} // namespace BramwickUI

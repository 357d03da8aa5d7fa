#include "DodiZavudiUI/Dashboard/Spark/OpeningCard.h"

#include <QMouseEvent>

namespace DodiZavudiUI {

OpeningCard::OpeningCard(QWidget* parent) : QWidget(parent) {}

void OpeningCard::setOpenAction(std::function<void()> action)
{
    m_open = std::move(action);
    if (m_open)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

QAccessible::Role OpeningCard::accessibleRole() const { return m_open ? QAccessible::Button : QAccessible::Grouping; }

bool OpeningCard::accessiblePress()
{
    if (!m_open)
        return false;
    m_open();
    return true;
}

void OpeningCard::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void OpeningCard::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click && m_open)
        m_open();
}

} // namespace DodiZavudiUI

/*
 * Lets a whole card act as one button while an open action is set. setOpenAction switches cursor,
 * keyboard focus and accessible role together, and mouse, keys and accessible press all run the
 * same stored action. Without one, the card is a plain grouping.
 */
#include "DodiZavudiUI/Dashboard/Spark/OpeningCard.h"

#include "BramwickUI/FocusRingLayer.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardEnvironment.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainterPath>

namespace DodiZavudiUI {

OpeningCard::OpeningCard(QWidget* parent) : QWidget(parent)
{
    // The card's content covers it edge to edge, so its ring lies on a layer above the content.
    new BramwickUI::FocusRingLayer(
        this,
        [](const QRectF& bounds) {
            QPainterPath outline;
            outline.addRoundedRect(bounds, ringRadius, ringRadius);
            return outline;
        },
        [this] { return ringLook().color; }, ringLook().width);
}

FocusRingLook OpeningCard::ringLook() const
{
    return FocusRingLook::of(DashboardFocusRingStyle::layoutControl, paletteOf(this));
}

void OpeningCard::setOpenAction(std::function<void()> action)
{
    m_open = std::move(action);
    if (m_open) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    } else {
        unsetCursor();
        setFocusPolicy(Qt::NoFocus);
    }
}

QAccessible::Role OpeningCard::accessibleRole() const { return m_open ? QAccessible::Button : QAccessible::Grouping; }

bool OpeningCard::accessiblePress()
{
    if (!m_open)
        return false;
    m_open();
    return true;
}

void OpeningCard::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // The keypad flag is let through because the number pad's Enter carries it; with another
    // modifier, such as Ctrl, the key goes to the base class.
    if (m_open && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
        !(event->modifiers() & ~Qt::KeypadModifier)) {
        event->accept();
        // A held key opens the card once; its repeats are accepted but do nothing.
        if (!event->isAutoRepeat())
            m_open();
        return;
    }
    QWidget::keyPressEvent(event);
}

void OpeningCard::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void OpeningCard::mouseReleaseEvent(QMouseEvent* event)
{
    // Counts only if the left press began on the card and the release lies inside it, so dragging
    // off cancels the click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click && m_open)
        m_open();
}

} // namespace DodiZavudiUI

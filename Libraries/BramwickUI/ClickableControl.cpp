#include "BramwickUI/ClickableControl.h"

#include "BramwickUI/FocusRingColor.h"
#include "Platform/Appearance.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace BramwickUI {

ClickableControl::ClickableControl(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    updateFocusPolicy();
    auto& appearance = Platform::Appearance::shared();
    connect(&appearance, &Platform::Appearance::fullKeyboardAccessChanged, this, [this] { updateFocusPolicy(); });
}

void ClickableControl::setPointingHand(bool on)
{
    m_pointingHand = on;
    updateCursor();
}

void ClickableControl::setFocusRingShown(bool on)
{
    m_focusRing = on;
    update();
}

void ClickableControl::click()
{
    if (isEnabled())
        Q_EMIT clicked();
}

bool ClickableControl::accessiblePress()
{
    click();
    return true;
}

QPainterPath ClickableControl::hitShape() const
{
    QPainterPath path;
    path.addRect(QRectF(rect()));
    return path;
}

void ClickableControl::paintFocusRing(QPainter& painter, const QPainterPath& shape) const
{
    if (!showsFocusRing())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(focusRingColor(this), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    painter.restore();
}

void ClickableControl::enterEvent(QEnterEvent* event)
{
    setHovered(hitShape().contains(event->position()));
    QWidget::enterEvent(event);
}

void ClickableControl::leaveEvent(QEvent* event)
{
    setHovered(false);
    QWidget::leaveEvent(event);
}

void ClickableControl::mouseMoveEvent(QMouseEvent* event)
{
    const bool inside = hitShape().contains(event->position());
    setHovered(inside);
    if (event->buttons() & Qt::LeftButton)
        setPressed(m_pressed && inside);
    QWidget::mouseMoveEvent(event);
}

void ClickableControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled() || !hitShape().contains(event->position())) {
        event->ignore();
        return;
    }
    setPressed(true);
    event->accept();
}

void ClickableControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const bool activate = m_pressed && hitShape().contains(event->position());
    setPressed(false);
    if (activate)
        click();
}

void ClickableControl::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ClickableControl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    stateChanged();
}

void ClickableControl::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    stateChanged();
}

void ClickableControl::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (!isEnabled())
            setPressed(false);
        updateCursor();
        stateChanged();
    }
    QWidget::changeEvent(event);
}

void ClickableControl::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    stateChanged();
}

void ClickableControl::setPressed(bool pressed)
{
    if (m_pressed == pressed)
        return;
    m_pressed = pressed;
    stateChanged();
}

void ClickableControl::updateCursor()
{
    if (m_pointingHand && isEnabled())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void ClickableControl::updateFocusPolicy()
{
    setFocusPolicy(Platform::Appearance::shared().fullKeyboardAccess() ? Qt::TabFocus : Qt::NoFocus);
}

} // namespace BramwickUI

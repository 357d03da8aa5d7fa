/*
 * Adds hover tracking, a hit shape, Return and Enter, and a focus policy to Qt's abstract button.
 * Mouse, focus, press and enabled changes all end in the virtual stateChanged, where a control
 * repaints or reacts. Hover follows the hit shape rather than the widget's rectangle. The focus
 * policy follows the platform's full keyboard access setting unless a fixed one is given.
 */
#include "BramwickUI/ClickableControl.h"

#include "BramwickUI/FocusRingColor.h"
#include "Platform/Appearance.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace BramwickUI {

ClickableControl::ClickableControl(QWidget* parent) : QAbstractButton(parent)
{
    // A plain widget's size policy and colour roles, not a push button's.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // setSizePolicy marks the policy as explicitly set; clearing the mark leaves it counting as a
    // default.
    setAttribute(Qt::WA_WState_OwnSizePolicy, false);
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    // Named with its class because a virtual call in a constructor does not reach a subclass's
    // override. The connection below calls it virtually, so later changes do.
    ClickableControl::updateFocusPolicy();
    connect(this, &QAbstractButton::pressed, this, [this] { stateChanged(); });
    connect(this, &QAbstractButton::released, this, [this] { stateChanged(); });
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

void ClickableControl::setFixedFocusPolicy(Qt::FocusPolicy policy)
{
    m_fixedFocus = policy;
    updateFocusPolicy();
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
    QAbstractButton::enterEvent(event);
}

void ClickableControl::leaveEvent(QEvent* event)
{
    setHovered(false);
    QAbstractButton::leaveEvent(event);
}

void ClickableControl::mouseMoveEvent(QMouseEvent* event)
{
    // Checked on each move, because the pointer can cross the hit shape's edge without entering or
    // leaving the widget.
    setHovered(hitShape().contains(event->position()));
    QAbstractButton::mouseMoveEvent(event);
}

void ClickableControl::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool plain = event->modifiers() == Qt::NoModifier;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && plain) {
        // A held key clicks once: its repeats are accepted but do nothing, so they do not travel
        // on to the parent.
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    }
    // A plain Space, and Escape while held down, are the button's; arrows stay with the parent.
    if (((key == Qt::Key_Space || key == Qt::Key_Select) && plain) || (key == Qt::Key_Escape && isDown())) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    // Skips QAbstractButton, which would use the arrows to move between buttons; QWidget ignores
    // the event, so it goes to the parent.
    QWidget::keyPressEvent(event);
}

void ClickableControl::focusInEvent(QFocusEvent* event)
{
    // The base class runs first, so stateChanged sees the button's updated state.
    QAbstractButton::focusInEvent(event);
    stateChanged();
}

void ClickableControl::focusOutEvent(QFocusEvent* event)
{
    QAbstractButton::focusOutEvent(event);
    stateChanged();
}

void ClickableControl::changeEvent(QEvent* event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        updateCursor();
        stateChanged();
    }
}

void ClickableControl::setHovered(bool hovered)
{
    // Repeated moves inside the shape stop here, so the hook and the signal fire once per real
    // change.
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    stateChanged();
    Q_EMIT hoveredChanged(hovered);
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
    // A fixed policy wins, even when the keyboard access setting changes later.
    if (m_fixedFocus)
        setFocusPolicy(*m_fixedFocus);
    else
        setFocusPolicy(Platform::Appearance::shared().fullKeyboardAccess() ? Qt::TabFocus : Qt::NoFocus);
}

} // namespace BramwickUI

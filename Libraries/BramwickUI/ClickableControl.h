#pragma once

#include "BramwickUI/KitAccessible.h"

#include <QPainterPath>
#include <QWidget>

namespace BramwickUI {

// The base of every clickable kit control: it owns hover, press, enabled, keyboard and accessibility
// state, and concrete controls only paint. Hover and clicks count inside the hit shape. Space and
// Return activate a focused control; like the platform, controls take focus from the keyboard only
// while full keyboard access is on.
class ClickableControl : public QWidget, public KitAccessible {
    Q_OBJECT

public:
    explicit ClickableControl(QWidget* parent = nullptr);

    bool isHovered() const { return m_hovered; }
    // Hovered and enabled: a disabled control never lights up.
    bool isHot() const { return m_hovered && isEnabled(); }
    bool isPressed() const { return m_pressed; }

    // The link pointer while enabled; the default pointer otherwise.
    void setPointingHand(bool on);
    // Controls whose look has no focus effect switch the ring off.
    void setFocusRingShown(bool on);
    // Activates the control as a click would; nothing happens while it is disabled.
    void click();

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessiblePress() override;

Q_SIGNALS:
    void clicked();

protected:
    virtual QPainterPath hitShape() const;
    // Runs on every change of hover, press, enabled or focus; repaints by default.
    virtual void stateChanged() { update(); }
    bool showsFocusRing() const { return m_focusRing && hasFocus(); }
    void paintFocusRing(QPainter& painter, const QPainterPath& shape) const;

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setHovered(bool hovered);
    void setPressed(bool pressed);
    void updateCursor();
    void updateFocusPolicy();

    bool m_hovered = false;
    bool m_pressed = false;
    bool m_pointingHand = false;
    bool m_focusRing = true;
};

} // namespace BramwickUI

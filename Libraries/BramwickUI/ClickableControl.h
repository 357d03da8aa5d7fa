#pragma once

#include "BramwickUI/KitAccessible.h"

#include <QAbstractButton>
#include <QPainterPath>

#include <optional>

namespace BramwickUI {

// The base of every clickable control: Qt's button gives press, release, clicked, auto-repeat,
// shortcuts and Space; this adds hover, the hit shape, Return and Enter, and a hook that runs on every
// change of hover, press, enabled or focus. Concrete controls only paint. Like the platform, controls
// take focus from the keyboard only while full keyboard access is on.
class ClickableControl : public QAbstractButton, public KitAccessible {
    Q_OBJECT

public:
    explicit ClickableControl(QWidget* parent = nullptr);

    bool isHovered() const { return m_hovered; }
    // Hovered and enabled: a disabled control never lights up.
    bool isHot() const { return m_hovered && isEnabled(); }
    bool isPressed() const { return isDown(); }

    // The link pointer while enabled; the default pointer otherwise.
    void setPointingHand(bool on);
    // Controls whose look has no focus effect switch the ring off.
    void setFocusRingShown(bool on);
    // A focus policy that does not follow full keyboard access.
    void setFixedFocusPolicy(Qt::FocusPolicy policy);

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessiblePress() override;

Q_SIGNALS:
    void hoveredChanged(bool hovered);

protected:
    virtual QPainterPath hitShape() const;
    bool hitButton(const QPoint& pos) const override { return hitShape().contains(QPointF(pos)); }
    // Runs on every change of hover, press, enabled or focus; repaints by default.
    virtual void stateChanged() { update(); }
    // Tab focus while full keyboard access is on; controls with keys of their own decide otherwise.
    virtual void updateFocusPolicy();
    bool showsFocusRing() const { return m_focusRing && hasFocus(); }
    void paintFocusRing(QPainter& painter, const QPainterPath& shape) const;

    void paintEvent(QPaintEvent*) override {}
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setHovered(bool hovered);
    void updateCursor();

    bool m_hovered = false;
    bool m_pointingHand = false;
    bool m_focusRing = true;
    std::optional<Qt::FocusPolicy> m_fixedFocus;
};

} // namespace BramwickUI

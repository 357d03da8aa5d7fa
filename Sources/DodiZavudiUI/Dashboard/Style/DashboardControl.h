#pragma once

#include "BramwickUI/KitAccessible.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardFocusRing.h"

#include <QWidget>

#include <optional>

namespace DodiZavudiUI {

// The base of the dashboard's clickable controls. It keeps an enabled flag of its own, so a control
// disabled while it holds focus keeps the focus (QWidget::setEnabled would move it away) and takes no
// focus again until enabled. It tracks hover and press, shows the pointing hand on request, and draws
// the dashboard's focus ring while focused after keyboard input. The ring lies around the control's
// visual rect, which is inset by the ring's outset so the ring stays inside the widget.
class DashboardControl : public QWidget, public BramwickUI::KitAccessible {
    Q_OBJECT

public:
    explicit DashboardControl(QWidget* parent = nullptr);

    bool controlEnabled() const { return m_enabled; }
    void setControlEnabled(bool enabled);
    bool isHovered() const { return m_hovered; }
    bool isPressed() const { return m_pressed; }
    void setPointerHand(bool active);
    void setFocusRing(std::optional<DashboardFocusRing> ring);
    bool hasFocusRing() const { return m_ring.has_value(); }
    // A change of the value focuses the control; the first value, given when the control is built, does not.
    void setFocusRequest(std::optional<int> request);
    bool ringShown() const;
    // Multiplies into everything the control draws.
    void setExtraOpacity(double opacity);
    void setAccessibleSelected(bool selected);
    bool isAccessibleSelected() const { return m_selected; }

    // What a click does; it runs only while enabled.
    void setAction(std::function<void()> action) { m_action = std::move(action); }
    void trigger();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    void addAccessibleState(QAccessible::State& state) const override;
    bool accessiblePress() override;

Q_SIGNALS:
    void hoveredChanged(bool hovered);

protected:
    // The control's own area, where it takes clicks: the widget without the ring's margin. It paints
    // inside that less its contents margins.
    QRectF visualRect() const;
    double ringOutset() const;
    virtual void paintControl(QPainter& painter, const QRectF& rect) = 0;
    virtual QPainterPath hitShape() const;
    // The size of the painted part; the widget adds its contents margins and the ring's margin.
    virtual QSizeF visualSize() const = 0;

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void updateFocusPolicy();
    void setHovered(bool hovered);
    void setPressed(bool pressed);

    bool m_enabled = true;
    bool m_hovered = false;
    bool m_pressed = false;
    bool m_selected = false;
    double m_opacity = 1;
    std::optional<DashboardFocusRing> m_ring;
    std::optional<int> m_focusRequest;
    bool m_focusRequestKnown = false;
    std::function<void()> m_action;
};

} // namespace DodiZavudiUI

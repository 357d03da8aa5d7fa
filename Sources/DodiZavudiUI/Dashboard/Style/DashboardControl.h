#pragma once

#include "BramwickUI/ClickableControl.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardFocusRing.h"

#include <optional>

namespace DodiZavudiUI {

// The dashboard's clickable controls: the kit's clickable base with an enabled flag of its own, so a
// control disabled while it holds focus keeps the focus (QWidget::setEnabled would move it away) and
// takes no focus again until enabled, and the dashboard's focus ring, drawn while focused after
// keyboard input. The ring lies around the control's visual rect, which is inset by the ring's outset
// so the ring stays inside the widget. Subclasses paint in paintControl.
class DashboardControl : public BramwickUI::ClickableControl {
    Q_OBJECT

public:
    explicit DashboardControl(QWidget* parent = nullptr);

    bool controlEnabled() const { return m_enabled; }
    void setControlEnabled(bool enabled);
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

protected:
    // The control's own area, where it takes clicks: the widget without the ring's margin. It paints
    // inside that less its contents margins.
    QRectF visualRect() const;
    double ringOutset() const;
    virtual void paintControl(QPainter& painter, const QRectF& rect) = 0;
    QPainterPath hitShape() const override;
    // The size of the painted part; the widget adds its contents margins and the ring's margin.
    virtual QSizeF visualSize() const = 0;

    void updateFocusPolicy() override;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_enabled = true;
    bool m_selected = false;
    double m_opacity = 1;
    std::optional<DashboardFocusRing> m_ring;
    std::optional<int> m_focusRequest;
    bool m_focusRequestKnown = false;
    std::function<void()> m_action;
};

} // namespace DodiZavudiUI

#pragma once

#include "DodiZavudiUI/Dashboard/Style/DashboardButtonStyles.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardControl.h"

namespace DodiZavudiUI {

// A dashboard button drawn in one of the house styles.
class DashboardButton : public DashboardControl {
    Q_OBJECT

public:
    DashboardButton(ButtonLabel label, ButtonStyle style, std::function<void()> action, QWidget* parent = nullptr);

    const ButtonLabel& label() const { return m_label; }
    void setLabel(ButtonLabel label);
    const ButtonStyle& style() const { return m_style; }
    void setStyle(ButtonStyle style);
    // A focus ring in the shape whose activation does what a click does.
    void ringActivating(Shape shape, DashboardFocusRingStyle ring = DashboardFocusRingStyle::cursor);

protected:
    void paintControl(QPainter& painter, const QRectF& rect) override;
    QPainterPath hitShape() const override;
    QSizeF visualSize() const override { return ButtonLook::size(m_style, m_label); }

private:
    ButtonLabel m_label;
    ButtonStyle m_style;
};

// A 24-point glyph button, lit while hovered or while focused from the keyboard.
class DashboardIconButton : public DashboardButton {
    Q_OBJECT

public:
    DashboardIconButton(QString glyph, QString label, std::optional<int> focusRequest, std::function<void()> action,
                        QWidget* parent = nullptr);

    bool highlighted() const;

protected:
    void paintControl(QPainter& painter, const QRectF& rect) override;
};

} // namespace DodiZavudiUI

/*
 * Declares an accent-coloured button that opens a menu on click, together with the measures and
 * opacities that its size hint and its painting share. The button takes over the menu it is given
 * and reports itself to assistive tools as a menu button.
 */
#pragma once

#include "BramwickUI/ClickableControl.h"
#include "BramwickUICore/Text/CSSFont.h"

class QMenu;

namespace BramwickUI {

struct BWMenuButtonStyle {
    static BramwickUICore::CSSFont css() { return {12.5, QFont::DemiBold, 1.5}; }
    static constexpr qreal iconSize = 11;
    static constexpr qreal chevronSize = 8;
    static constexpr qreal spacing = 6;
    static constexpr qreal horizontalPadding = 12;
    static constexpr qreal verticalPadding = 6;
    // The three values below are opacities applied to the theme's accent, not separate colours.
    static constexpr double fill = 0.10;
    static constexpr double hoveredFill = 0.16;
    static constexpr double outline = 0.35;
};

// An accent-tinted capsule that opens the caller's menu: icon, title and a small chevron.
class BWMenuButton : public ClickableControl {
    Q_OBJECT

public:
    // items must not be null, as the constructor uses it at once.
    BWMenuButton(const QString& title, const QString& systemImage, QMenu* items, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::ButtonMenu; }

protected:
    QPainterPath hitShape() const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    QString m_systemImage;
    QMenu* m_items;
};

} // namespace BramwickUI

/*
 * Declares a capsule button and the value type that describes its look. The style turns a kind and
 * two size flags into fonts, paddings, colours and opacities without needing a widget, and the
 * button combines these with its own hover and pressed state when it paints. The style is given at
 * construction and has no setter here.
 */
#pragma once

#include "BramwickUI/BramwickTheme.h"
#include "BramwickUI/ClickableControl.h"
#include "BramwickUICore/Text/CSSFont.h"

#include <chrono>

namespace BramwickUI {

class Fade;

enum class ButtonKind { solid, ghost, warn };

// The kit's capsule button look: a filled accent, a quiet outline or a warning, small or full width.
struct CockpitButtonStyle {
    ButtonKind kind = ButtonKind::solid;
    // Affects font size and paddings only; the colours do not depend on it.
    bool small = false;
    // Lets the button expand horizontally; its size hint stays the same.
    bool wide = false;

    qreal fontSize() const { return small ? 12.5 : 13.5; }
    qreal horizontalPadding() const { return small ? 12 : 16; }
    qreal verticalPadding() const { return small ? 6 : 9; }
    BramwickUICore::CSSFont css() const { return {fontSize(), QFont::DemiBold, 1.5}; }
    static constexpr qreal borderWidth = 1;
    static constexpr double disabledOpacity = 0.45;
    static constexpr double pressedOpacity = 0.8;
    static constexpr std::chrono::milliseconds hoverDuration{150};

    // Colours are kept dynamic here and resolved only when a widget paints them.
    struct Colors {
        DynamicColor foreground;
        DynamicColor background;
        DynamicColor border;
        bool operator==(const Colors&) const = default;
    };
    static Colors colors(ButtonKind kind, bool enabled, bool hot, const BramwickTheme& theme);
    static double opacity(bool enabled, bool pressed);

    bool operator==(const CockpitButtonStyle&) const = default;
};

// Shorthand that keeps call sites to one expression; the argument order matches the struct's
// fields.
CockpitButtonStyle cockpitButton(ButtonKind kind, bool small = false, bool wide = false);

class CockpitButton : public ClickableControl {
    Q_OBJECT

public:
    CockpitButton(const QString& title, const CockpitButtonStyle& style = {}, QWidget* parent = nullptr);

    const CockpitButtonStyle& style() const { return m_style; }
    void setTitle(const QString& title);
    QString title() const { return m_title; }
    // A system symbol before the title, set in the title's font size; empty shows none.
    void setSymbol(const QString& name);
    const QString& symbol() const { return m_symbol; }

    QSize sizeHint() const override;
    // Equal to the size hint, so a layout does not squeeze the button below its title.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    QPainterPath hitShape() const override;
    void stateChanged() override;
    void paintEvent(QPaintEvent* event) override;

private:
    qreal symbolWidth() const;

    QString m_title;
    QString m_symbol;
    CockpitButtonStyle m_style;
    // Holds how far the hover blend has come; paintEvent reads it and stateChanged sets where it
    // goes.
    Fade* m_hover;
};

} // namespace BramwickUI

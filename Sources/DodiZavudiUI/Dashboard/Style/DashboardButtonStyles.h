#pragma once

#include "BramwickUI/Painting.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardPalette.h"

#include <QFont>
#include <QMarginsF>

#include <optional>
#include <variant>

class QPainter;

namespace DodiZavudiUI {

using BramwickUI::Shape;

// What a button shows: a text, or a symbol drawn in the style's text colour.
struct ButtonLabel {
    // A glyph before the text, in a font of its own, centred with it on one line.
    struct Lead {
        QString glyph;
        QFont font;
        double spacing = 0;
    };

    QString text;
    QString symbol;
    std::optional<Lead> lead;
    // The text's font in place of the style's.
    std::optional<QFont> font;

    static ButtonLabel of(QString text) { return {std::move(text), {}, {}, {}}; }
    static ButtonLabel ofSymbol(QString symbol) { return {{}, std::move(symbol), {}, {}}; }
};

struct ButtonState {
    bool hovered = false;
    bool pressed = false;
    bool enabled = true;
};

// The dashboard's button looks, as values; each gives its font, padding, shape and paints itself.
// Paddings are leading, top, trailing, bottom; opacities of fills and borders are of the palette's ink.
struct OutlineButtonStyle {
    enum class Kind { normal, primary, quiet };
    Kind kind = Kind::normal;

    static constexpr QMarginsF padding{12.8, 6.7, 12.8, 6.7};
    static constexpr qreal fontSize = 12.8;
    static constexpr qreal radius = 8;
    // The focus ring stands this far outside the corners, concentric with them.
    static constexpr qreal ringGap = 4;
    static constexpr qreal borderWidth = 1;
    // Fills at rest and when pressed or hovered, and the border, by kind.
    static constexpr double normalFill = 0.06;
    static constexpr double normalHotFill = 0.10;
    static constexpr double primaryFill = 0.10;
    static constexpr double primaryHotFill = 0.16;
    static constexpr double quietHotFill = 0.06;
    static constexpr double borders[] = {0.10, 0.28, 0.18};
    // A disabled primary or quiet button; a normal one keeps its look.
    static constexpr double disabledOpacity = 0.5;

    static Shape focusRingShape() { return Shape::rounded(radius + ringGap); }
};

struct CapsuleButtonStyle {
    bool active = false;

    static constexpr QMarginsF padding{11.2, 4.5, 11.2, 4.5};
    static constexpr qreal fontSize = 12;
};

struct DialogButtonStyle {
    bool primary = false;

    static constexpr QMarginsF padding{15.2, 6.1, 15.2, 6.1};
    static constexpr qreal fontSize = 13.1;
    static constexpr double disabledOpacity = 0.45;
};

// The platform's bordered button at the small control size; the prominent one is filled with the accent.
struct SmallBorderedButtonStyle {
    bool prominent = false;

    static constexpr QMarginsF padding{8, 3, 8, 3};
    static constexpr qreal fontSize = 11;
    static constexpr qreal radius = 5;
    static constexpr double fill = 0.08;
    static constexpr double pressedFill = 0.16;
    // A pressed prominent button darkens its accent by this factor, in percent.
    static constexpr int pressedDarker = 115;
    static constexpr double disabledOpacity = 0.45;
};

struct IconButtonStyle {
    bool highlighted = false;

    static constexpr qreal side = 24;
    static constexpr qreal glyphSize = 14.4;
    static constexpr qreal radius = 6;

    static Shape shape() { return Shape::rounded(radius); }
};

// Takes the colour of the text around it.
struct LinkTextButtonStyle {
    QColor DashboardPalette::*color = &DashboardPalette::text;

    static constexpr qreal fontSize = 12;
    static constexpr double pressedOpacity = 0.7;
};

// The platform's plain button: its label alone, in the surrounding text's size and colour.
struct PlainButtonStyle {
    double size = 12;
    QColor DashboardPalette::*color = &DashboardPalette::text;
};

using ButtonStyle = std::variant<OutlineButtonStyle, CapsuleButtonStyle, DialogButtonStyle, SmallBorderedButtonStyle,
                                 IconButtonStyle, LinkTextButtonStyle, PlainButtonStyle>;

namespace ButtonLook {
QFont font(const ButtonStyle& style);
Shape shape(const ButtonStyle& style);
// The button's size for its label: one line, never truncated.
QSizeF size(const ButtonStyle& style, const ButtonLabel& label);
// Fill, border, text colour and opacity for a state.
QColor textColor(const ButtonStyle& style, const ButtonState& state, const DashboardPalette& palette);
QColor fill(const ButtonStyle& style, const ButtonState& state, const DashboardPalette& palette);
double opacity(const ButtonStyle& style, const ButtonState& state);
void paint(QPainter& painter, const ButtonStyle& style, const QRectF& rect, const ButtonLabel& label,
           const ButtonState& state, const DashboardPalette& palette);
} // namespace ButtonLook

} // namespace DodiZavudiUI

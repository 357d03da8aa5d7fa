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
struct OutlineButtonStyle {
    enum class Kind { normal, primary, quiet };
    Kind kind = Kind::normal;
    // The ring of an outline button, concentric with its radius-8 corners 4 points out.
    static Shape focusRingShape() { return Shape::rounded(12); }
};

struct CapsuleButtonStyle {
    bool active = false;
};

struct DialogButtonStyle {
    bool primary = false;
};

// The platform's bordered button at the small control size; the prominent one is filled with the accent.
struct SmallBorderedButtonStyle {
    bool prominent = false;
};

struct IconButtonStyle {
    bool highlighted = false;
    static Shape shape() { return Shape::rounded(6); }
};

// Takes the colour of the text around it.
struct LinkTextButtonStyle {
    QColor DashboardPalette::*color = &DashboardPalette::text;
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

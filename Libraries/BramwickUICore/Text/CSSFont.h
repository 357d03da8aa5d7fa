#pragma once

#include <QFont>
#include <QtGlobal>

namespace BramwickUICore {

enum class FontDesign { standard, monospaced, rounded };

// Text set the way a style sheet does: a size, a weight, a line height as a multiple of the size and a
// letter spacing in ems.
struct CSSFont {
    qreal size = 13;
    QFont::Weight weight = QFont::Normal;
    qreal lineHeight = 1.5;
    qreal tracking = 0;
    bool mono = false;
    bool tabular = false;
    bool rounded = false;

    FontDesign design() const;
    qreal trackingPoints() const { return size * tracking; }
    // The part of the CSS line box that the font's natural line height leaves empty; never negative.
    qreal lineSpacing(qreal naturalLineHeight) const;
    // Half the extra above and half below, so one line fills the whole line box.
    qreal padding(qreal naturalLineHeight) const { return lineSpacing(naturalLineHeight) / 2; }

    bool operator==(const CSSFont&) const = default;
};

// The kit's system font (Inter, else the desktop's default) for a size in points and a weight; the
// monospaced design takes the system's fixed font. Tabular digits are laid out by the text runs that
// draw the text, since Qt 6.4 cannot switch on the font's own.
QFont systemFont(qreal size, QFont::Weight weight, FontDesign design = FontDesign::standard);
QFont font(const CSSFont& css);

} // namespace BramwickUICore

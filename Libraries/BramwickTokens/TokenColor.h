#pragma once

#include <QColor>
#include <QtGlobal>

namespace BramwickTokens {

enum class ColorScheme { light, dark };

// The appearance a colour is drawn under. Tokens only ask for the best match among dark and light,
// so the high-contrast variants follow their base.
enum class DrawingAppearance { none, light, dark, highContrastLight, highContrastDark };

bool prefersDark(DrawingAppearance appearance);

// One 0xRRGGBBAA word (alpha in the low byte) as a fixed sRGB colour.
QColor colorFromWord(quint32 rgba);

// A design-token colour: a light and a dark 0xRRGGBBAA word.
struct TokenColor {
    quint32 light = 0;
    quint32 dark = 0;

    struct Components {
        double r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Components&) const = default;
    };

    constexpr TokenColor(quint32 lightWord, quint32 darkWord) : light(lightWord), dark(darkWord) {}

    Components value(bool dark) const;
    // Both words as one 64-bit word, light in the low half, as the generated token files store them.
    constexpr quint64 packed() const { return quint64(light) | (quint64(dark) << 32); }
    static constexpr TokenColor unpacked(quint64 word) { return {quint32(word), quint32(word >> 32)}; }

    QColor color(ColorScheme scheme) const;
    // The colour that follows whatever appearance draws it.
    QColor resolved(DrawingAppearance appearance) const;

    constexpr bool operator==(const TokenColor&) const = default;
};

} // namespace BramwickTokens

/*
 * Turns packed colour words into components and QColor values. TokenColor picks its light or dark
 * word first, and both output forms then go through components(), so they unpack the channels
 * alike.
 */
#include "BramwickTokens/TokenColor.h"

namespace BramwickTokens {

bool prefersDark(DrawingAppearance appearance)
{
    // Everything else, DrawingAppearance::none included, resolves to light.
    return appearance == DrawingAppearance::dark || appearance == DrawingAppearance::highContrastDark;
}

namespace {
TokenColor::Components components(quint32 rgba)
{
    // For 0x0F766E26 this gives 15, 118, 110 and 38 over 255, an alpha of about 0.149.
    return {((rgba >> 24) & 0xFF) / 255.0, ((rgba >> 16) & 0xFF) / 255.0, ((rgba >> 8) & 0xFF) / 255.0,
            (rgba & 0xFF) / 255.0};
}
} // namespace

QColor colorFromWord(quint32 rgba)
{
    const TokenColor::Components c = components(rgba);
    return QColor::fromRgbF(float(c.r), float(c.g), float(c.b), float(c.a));
}

TokenColor::Components TokenColor::value(bool isDark) const { return components(isDark ? dark : light); }

QColor TokenColor::color(ColorScheme scheme) const { return colorFromWord(scheme == ColorScheme::dark ? dark : light); }

QColor TokenColor::resolved(DrawingAppearance appearance) const
{
    return color(prefersDark(appearance) ? ColorScheme::dark : ColorScheme::light);
}

} // namespace BramwickTokens

#include "BramwickTokens/TokenColor.h"

namespace BramwickTokens {

bool prefersDark(DrawingAppearance appearance)
{
    return appearance == DrawingAppearance::dark || appearance == DrawingAppearance::highContrastDark;
}

QColor colorFromWord(quint32 rgba)
{
    return QColor::fromRgbF(float(((rgba >> 24) & 0xFF) / 255.0), float(((rgba >> 16) & 0xFF) / 255.0),
                            float(((rgba >> 8) & 0xFF) / 255.0), float((rgba & 0xFF) / 255.0));
}

TokenColor::Components TokenColor::value(bool isDark) const
{
    const quint32 word = isDark ? dark : light;
    return {((word >> 24) & 0xFF) / 255.0, ((word >> 16) & 0xFF) / 255.0, ((word >> 8) & 0xFF) / 255.0,
            (word & 0xFF) / 255.0};
}

QColor TokenColor::color(ColorScheme scheme) const
{
    return colorFromWord(scheme == ColorScheme::dark ? dark : light);
}

QColor TokenColor::resolved(DrawingAppearance appearance) const
{
    return color(prefersDark(appearance) ? ColorScheme::dark : ColorScheme::light);
}

} // namespace BramwickTokens

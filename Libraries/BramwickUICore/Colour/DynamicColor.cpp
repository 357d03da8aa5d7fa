/*
 * Chooses between a colour's dark and light variants at the moment of drawing, and reduces the
 * platform's appearance state to the one value that choice needs.
 */
#include "BramwickUICore/Colour/DynamicColor.h"

#include "Platform/Appearance.h"

namespace BramwickUICore {

QColor DynamicColor::resolved(DrawingAppearance appearance) const
{
    return BramwickTokens::prefersDark(appearance) ? dark : light;
}

DynamicColor DynamicColor::opacity(double factor) const
{
    // Takes the colour by copy, so the original stays unchanged. The clamp keeps the alpha valid
    // for large factors: 0.5 times 3 ends at 1.
    auto scaled = [factor](QColor color) {
        color.setAlphaF(float(qBound(0.0, color.alphaF() * factor, 1.0)));
        return color;
    };
    return {scaled(dark), scaled(light)};
}

DrawingAppearance drawingAppearance(const Platform::AppearanceState& state)
{
    if (state.highContrast)
        return state.dark ? DrawingAppearance::highContrastDark : DrawingAppearance::highContrastLight;
    return state.dark ? DrawingAppearance::dark : DrawingAppearance::light;
}

} // namespace BramwickUICore

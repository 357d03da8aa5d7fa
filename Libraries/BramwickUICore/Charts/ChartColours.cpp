/*
 * Turns an opacity into a faint ground colour, with alpha rounded to an 8-bit channel, so 0.2
 * becomes 51 of 255.
 */
#include "BramwickUICore/Charts/ChartColours.h"

#include "BramwickUICore/Colour/BW.h"
#include "BramwickUICore/Colour/BWPalette.h"

#include <cmath>

namespace BramwickUICore {

DynamicColor faintGround(double alpha)
{
    const QColor white(255, 255, 255, int(std::lround(alpha * 255)));
    return BW::familyAppearance() ? BWPalette::dynamic(white, BWPalette::text, alpha) : DynamicColor::fixed(white);
}

} // namespace BramwickUICore

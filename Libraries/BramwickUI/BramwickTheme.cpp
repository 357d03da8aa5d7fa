/*
 * Builds the default theme on the first call and hands out that same instance from then on.
 */
#include "BramwickUI/BramwickTheme.h"

#include "BramwickUICore/Colour/BW.h"

namespace BramwickUI {

const BramwickTheme& BramwickTheme::cockpit()
{
    namespace BW = BramwickUICore::BW;
    static const BramwickTheme theme{BW::teal(), BW::tealHover(), BW::blue(), BW::amber(), ChartPalette::colourful};
    return theme;
}

} // namespace BramwickUI

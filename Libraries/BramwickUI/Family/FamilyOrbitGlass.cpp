#include "BramwickUI/Family/FamilyOrbitGlass.h"

#include "BramwickUI/Blur.h"

namespace BramwickUI::FamilyOrbitGlass {

QImage frosted(const QImage& picture)
{
    if (picture.isNull())
        return {};
    // The blur repeats the edge pixels past the border, so an opaque picture stays opaque to its edges.
    return gaussianBlur(picture, blurRadius * picture.devicePixelRatio());
}

} // namespace BramwickUI::FamilyOrbitGlass

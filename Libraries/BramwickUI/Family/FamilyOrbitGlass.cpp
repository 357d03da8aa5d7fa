#include "BramwickUI/Family/FamilyOrbitGlass.h"

#include "BramwickUI/Blur.h"

#include <QtMath>

#include <cmath>

namespace BramwickUI::FamilyOrbitGlass {

namespace {
// A window's picture is shrunk by Qt's own resamplers before the blur and enlarged after it: the wide
// kernel then runs on a few thousand pixels, and no full-size pass is left to our per-pixel loops.
constexpr double smallRadius = 4;
} // namespace

QImage frosted(const QImage& picture)
{
    if (picture.isNull())
        return {};
    const double sigma = blurRadius * picture.devicePixelRatio();
    const int factor = qCeil(sigma / smallRadius);
    const QSize small((picture.width() + factor - 1) / factor, (picture.height() + factor - 1) / factor);
    // Averaging blocks and enlarging bilinearly spread the picture by a quarter of a small pixel's
    // variance; the kernel adds the rest. Edge pixels repeat past the border, so an opaque picture
    // stays opaque to its edges.
    const double scaled = sigma / factor;
    QImage shrunk = picture.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    shrunk.setDevicePixelRatio(1);
    const QImage blurred = gaussianBlur(shrunk, std::sqrt(std::max(scaled * scaled - 0.25, 0.25)));
    QImage result = blurred.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    result.setDevicePixelRatio(picture.devicePixelRatio());
    return result;
}

} // namespace BramwickUI::FamilyOrbitGlass

#pragma once

#include "BramwickUICore/Family/DaylightBlend.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QTransform>

#include <chrono>

namespace BramwickUICore {

// The living light's constants and small decisions: three soft spots on a layer 1.6 times the view's
// size, drifting by a small shift and turn over 24 s there and 24 s back, at most 10 frames a second.
namespace LivingLightState {

struct Spot {
    enum class Source { sky1, sky2, signature };
    Source source;
    // Unit coordinates of the drifting layer, (0, 0) its top left.
    QPointF center;
    QSizeF radius;
    double opacity;
};

inline constexpr double fadeEnd = 0.7;
inline constexpr double overscan = 0.3;
inline constexpr std::chrono::seconds driftDuration{24};
inline constexpr QPointF driftTranslate{0.06, -0.04};
inline constexpr double driftDegrees = 8;

const QList<Spot>& spots();
const QList<DaylightBlend::Phase>& phases();

bool systemBlocks(bool reduceTransparency, bool increaseContrast);
bool isActive(bool enabled, bool reduceTransparency, bool increaseContrast);
bool shouldDrift(bool reduceMotion, bool windowVisible, bool windowIsMain, bool appActive);
DaylightBlend::Sky sky(double hour);

// How far the drift stands, 0...1, after running `elapsed`: out for 24 s and back for 24 s, easing in
// and out each way.
double driftProgress(std::chrono::nanoseconds elapsed);
// The drifting layer's transform at that progress, about the layer's centre: turned, then shifted by
// the fractions of its size.
QTransform driftTransform(double progress, const QSizeF& layerSize);

} // namespace LivingLightState
} // namespace BramwickUICore

/*
 * Supplies the data and rules for a drifting light background: its colour spots, its sky for an
 * hour, whether it shows or moves, and the transform of a drift step. `driftProgress` turns
 * elapsed time into eased progress, which `driftTransform` then applies to a layer.
 */
#include "BramwickUICore/Family/LivingLightState.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUICore/Family/EaseInEaseOut.h"

namespace BramwickUICore::LivingLightState {

using Source = Spot::Source;

const QList<Spot>& spots()
{
    static const QList<Spot> all = {
        {Source::sky1, {0.2, 0.25}, {0.35, 0.4}, 0.6},
        {Source::sky2, {0.8, 0.7}, {0.35, 0.4}, 0.55},
        {Source::signature, {0.6, 0.15}, {0.3, 0.3}, 0.45},
    };
    return all;
}

const QList<DaylightBlend::Phase>& phases()
{
    // Copied from the tokens once, on first use; `sky` then reads the same list on each call.
    static const QList<DaylightBlend::Phase> all = [] {
        QList<DaylightBlend::Phase> list;
        for (const auto& phase : BramwickTokens::FamilyTokens::Daylight::all())
            list.append({phase.fromHour, phase.sky1, phase.sky2});
        return list;
    }();
    return all;
}

bool systemBlocks(bool reduceTransparency, bool increaseContrast) { return reduceTransparency || increaseContrast; }

bool isActive(bool enabled, bool reduceTransparency, bool increaseContrast)
{
    return enabled && !systemBlocks(reduceTransparency, increaseContrast);
}

bool shouldDrift(bool reduceMotion, bool windowVisible, bool windowIsMain, bool appActive)
{
    // Every condition must hold, so losing the main window or the active app alone stops the
    // drift.
    return !reduceMotion && windowVisible && windowIsMain && appActive;
}

DaylightBlend::Sky sky(double hour) { return DaylightBlend::sky(hour, phases()); }

double driftProgress(std::chrono::nanoseconds elapsed)
{
    const auto pass = std::chrono::duration_cast<std::chrono::nanoseconds>(driftDuration).count();
    // One cycle is a pass out and a pass back. After 1.25 passes the linear progress is 0.75,
    // before easing.
    qint64 within = elapsed.count() % (2 * pass);
    // `%` keeps the sign of a negative elapsed time, so it is moved into the cycle.
    if (within < 0)
        within += 2 * pass;
    const double forward = double(within <= pass ? within : 2 * pass - within) / double(pass);
    return easeInEaseOut(forward);
}

QTransform driftTransform(double progress, const QSizeF& layerSize)
{
    QTransform transform;
    transform.translate(driftTranslate.x() * layerSize.width() * progress,
                        driftTranslate.y() * layerSize.height() * progress);
    // Qt applies the last call to points first: the layer is centred on the origin, turned, moved
    // back and then shifted. Another order would turn it about its corner.
    transform.translate(layerSize.width() / 2, layerSize.height() / 2);
    transform.rotate(driftDegrees * progress);
    transform.translate(-layerSize.width() / 2, -layerSize.height() / 2);
    return transform;
}

} // namespace BramwickUICore::LivingLightState

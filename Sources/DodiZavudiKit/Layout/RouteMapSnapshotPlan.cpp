/*
 * Decides whether a route gets a map snapshot, at what size, and under which cache key. The plan
 * rounds the width up to a whole step, so nearby widths share one image, and the key is built from
 * the plan's own fields. The stored setting is read separately, and make receives its switch as an
 * argument.
 */
#include "DodiZavudiKit/Layout/RouteMapSnapshotPlan.h"

#include "DodiZavudiKit/Layout/RouteGeometry.h"

#include "Platform/Defaults.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace DodiZavudiKit {

namespace {

// Billionths of the world map, written as a whole double: "123456789.0", "-0.0".
QString keyPart(double value)
{
    const double scaled = std::round(value * 1e9);
    if (!std::isfinite(scaled))
        return QString::number(scaled);
    // Rounding can turn a tiny negative value into negative zero; its sign is kept in the text, so
    // -1e-10 gives "-0.0" while 0 gives "0.0".
    QString digits = QString::number(scaled, 'f', 0);
    if (scaled == 0 && std::signbit(scaled) && !digits.startsWith(u'-'))
        digits.prepend(u'-');
    return digits + u".0"_s;
}

} // namespace

const QString RouteMapSetting::key = u"routeMapBackground"_s;

bool RouteMapSetting::isOn(const Platform::Defaults& defaults) { return defaults.boolean(key).value_or(true); }

std::optional<RouteMapSnapshotPlan> RouteMapSnapshotPlan::make(const WorkoutRouteView& view, double width, bool dark,
                                                               bool enabled)
{
    if (!enabled || !view.mapRect || !std::isfinite(width) || width < double(step))
        return std::nullopt;
    // Clamped as a double, so a huge width cannot overflow the integer.
    const qint64 pixelWidth = qint64(std::ceil(std::min(width, maxWidth) / double(step))) * step;
    // Keeps the proportions of the drawing space: width 300 becomes 320 pixels, and 320 * 280 /
    // 640 gives a height of 140.
    const qint64 pixelHeight =
        qint64(std::round(double(pixelWidth) * RouteGeometry::viewSize.height() / RouteGeometry::viewSize.width()));
    return RouteMapSnapshotPlan{*view.mapRect, pixelWidth, pixelHeight, dark};
}

QString RouteMapSnapshotPlan::cacheKey() const
{
    // The height is left out because make derives it from the width.
    return QStringList{
        keyPart(rect.x),       keyPart(rect.y), keyPart(rect.width), keyPart(rect.height), QString::number(pixelWidth),
        dark ? u"d"_s : u"l"_s}
        .join(u'|');
}

} // namespace DodiZavudiKit

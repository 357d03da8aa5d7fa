/*
 * Computes the vertical spans of a flow diagram. Flows are cleaned, turned into thicknesses by one
 * common scale, and then stacked twice: with gaps in the outer column and without gaps at the hub.
 * Results keep the order and count of the input, so callers can index them by node.
 */
#include "BramwickUICore/Charts/FlowLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace BramwickUICore::FlowLayout {

namespace {

qreal sum(const QList<qreal>& values) { return std::accumulate(values.begin(), values.end(), 0.0); }

QList<qreal> cleanedAll(const QList<qreal>& values)
{
    QList<qreal> out;
    out.reserve(values.size());
    for (const qreal v : values)
        out.append(cleaned(v));
    return out;
}

qreal columnScale(qsizetype n, qreal total, qreal height, qreal gap, qreal minBand)
{
    // Room left for the values themselves: 3 bands in 200 points with gap 16 and minimum 4 leave
    // 200 - 32 - 12 = 156.
    const qreal room = height - qreal(std::max<qsizetype>(n - 1, 0)) * gap - qreal(n) * minBand;
    // The floor of 1 keeps the scale positive when gaps and minimum bands already use up the
    // height.
    return std::max(room, 1.0) / total;
}

QList<Span> centredColumn(const QList<qreal>& thicknesses, qreal height, qreal gap)
{
    const qreal block = gap * qreal(thicknesses.size() - 1) + sum(thicknesses);
    // A column taller than the height starts at 0 and runs over the bottom only.
    return stacked(thicknesses, std::max((height - block) / 2, 0.0), gap);
}

} // namespace

qreal cleaned(qreal value) { return std::isfinite(value) && value > 0 ? value : 0; }

QList<Span> stacked(const QList<qreal>& thicknesses, qreal top, qreal gap)
{
    QList<Span> out;
    out.reserve(thicknesses.size());
    for (const qreal t : thicknesses) {
        out.append({top, t});
        top += t + gap;
    }
    return out;
}

Result layout(const QList<qreal>& sourceValues, const QList<qreal>& sinkValues, qreal height, qreal gap, qreal minBand)
{
    const QList<qreal> sources = cleanedAll(sourceValues);
    const QList<qreal> sinks = cleanedAll(sinkValues);
    // The tiny floor prevents a division by zero without any flow; each band is then just minBand
    // thick.
    const qreal total = std::max({sum(sources), sum(sinks), 1e-9});
    // The smaller scale lets both columns fit. Sources 30 and 10 against one sink of 40, at height
    // 100, gap 16 and minimum 4, allow 76 / 40 = 1.9 and 96 / 40 = 2.4, so 1.9 is used.
    const qreal scale = std::min(columnScale(sources.size(), total, height, gap, minBand),
                                 columnScale(sinks.size(), total, height, gap, minBand));
    const auto thick = [&](const QList<qreal>& values) {
        QList<qreal> out;
        out.reserve(values.size());
        for (const qreal v : values)
            out.append(minBand + scale * v);
        return out;
    };
    const QList<qreal> sourceThick = thick(sources);
    const QList<qreal> sinkThick = thick(sinks);
    const qreal hubHeight = std::max(sum(sourceThick), sum(sinkThick));
    const Span hub{std::max((height - hubHeight) / 2, 0.0), hubHeight};
    // The slimmer side is centred on the hub: with sums of 84 and 80 it begins 2 points below the
    // hub's top.
    const auto atHub = [&](const QList<qreal>& t) { return stacked(t, hub.y + (hubHeight - sum(t)) / 2, 0); };
    return {centredColumn(sourceThick, height, gap), centredColumn(sinkThick, height, gap), hub, atHub(sourceThick),
            atHub(sinkThick)};
}

} // namespace BramwickUICore::FlowLayout

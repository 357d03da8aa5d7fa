/*
 * Keeps a window of point indices on a series and translates between those indices and the x
 * positions of its two handles. A press goes through target() to find the handle, then dragging()
 * turns the movement into an index and passes it to dragged(). That returns a changed copy, so the
 * caller has to store the result.
 */
#include "DodiZavudiKit/Models/Chart/FocusRange.h"

#include <algorithm>
#include <cmath>

namespace DodiZavudiKit {

FocusRange::FocusRange(qint64 lowerIndex, qint64 upperIndex, qint64 seriesCount)
{
    // The order matters: upper is clamped against count first, then lower against the clamped
    // upper, which gives 0 <= lower <= upper. With count 5, (7, 9) becomes 4 … 4; with fewer than
    // two points both are 0.
    count = std::max<qint64>(seriesCount, 0);
    upper = seriesCount < 2 ? 0 : std::min(std::max<qint64>(upperIndex, 0), count - 1);
    lower = std::min(std::max<qint64>(lowerIndex, 0), upper);
}

bool FocusRange::isAll() const { return lower == 0 && upper == std::max<qint64>(last(), 0); }

double FocusRange::handleX(qint64 index, double width, qint64 count)
{
    // The result is the handle's left edge, so it runs over the width less one handle: width 108
    // and 11 points put index 5 at 50.
    const double track = std::max(width - handleWidth, 0.0);
    if (count < 2)
        return track / 2;
    const qint64 i = std::min(std::max<qint64>(index, 0), count - 1);
    return track * double(i) / double(count - 1);
}

qint64 FocusRange::index(double x, double width, qint64 count)
{
    // The width here is the track's, already without the handle, unlike in handleX(). The negated
    // test also catches a NaN width.
    if (count < 2 || !(width > 0) || !std::isfinite(x))
        return 0;
    // std::round takes halves away from zero.
    const double n = std::round(x / width * double(count - 1));
    return qint64(std::clamp(n, 0.0, double(count - 1)));
}

std::optional<FocusRange::Handle> FocusRange::target(double x, double width) const
{
    const double lowerX = handleX(lower, width, count);
    const double upperX = handleX(upper, width, count);
    const bool onLower = x >= lowerX && x <= lowerX + handleWidth;
    const bool onUpper = x >= upperX && x <= upperX + handleWidth;
    if (onLower && onUpper) {
        // Overlapping handles: grab the one that can still move.
        if (count >= 2)
            return upper == last() ? Handle::lower : Handle::upper;
        return upper != 0 ? Handle::upper : Handle::lower;
    }
    if (onLower)
        return Handle::lower;
    if (onUpper)
        return Handle::upper;
    if (lowerX + handleWidth < x && x < upperX)
        return Handle::body;
    return std::nullopt;
}

FocusRange FocusRange::dragged(Handle handle, qint64 toIndex) const
{
    if (count <= 0)
        return *this;
    FocusRange result = *this;
    switch (handle) {
    case Handle::lower:
        result.upper = std::min(std::max<qint64>(upper, 0), last());
        result.lower = std::min(std::max<qint64>(std::min(upper, toIndex), 0), result.upper);
        break;
    case Handle::upper: {
        const qint64 l = std::max<qint64>(lower, 0);
        result.upper = std::min(std::max(l, toIndex), last());
        result.lower = std::min(l, result.upper);
        break;
    }
    case Handle::body: {
        const qint64 w = upper - lower;
        // The window keeps its size and stops at the ends: 2 … 5 of 10 points dragged to 9 has w =
        // 3, so n = min(9, 6) and the result is 6 … 9.
        const qint64 n = std::min(std::max<qint64>(toIndex, 0), last() - w);
        result.upper = std::min(std::max<qint64>(n + w, 0), last());
        result.lower = std::min(std::max<qint64>(n, 0), result.upper);
        break;
    }
    }
    return result;
}

FocusRange FocusRange::dragging(Handle handle, double from, double by, double width) const
{
    // For the body, from has to be the lower handle's position, since dragged() takes toIndex as
    // the new lower.
    return dragged(handle, index(from + by, width - handleWidth, count));
}

QList<FocusRange::Tick> FocusRange::ticks(const QList<QString>& dates) const
{
    QList<Tick> result;
    if (count < 1 || upper >= dates.size())
        return result;
    const qint64 mid = lower + (upper - lower) / 2;
    for (const qint64 i : {lower, mid, upper}) {
        // Short windows repeat an index: 3 … 4 gives mid = 3 and so two ticks, and a single point
        // gives one centred tick.
        if (std::any_of(result.begin(), result.end(), [i](const Tick& t) { return t.index == i; }))
            continue;
        ChartTickAnchor anchor = ChartTickAnchor::middle;
        if (upper - lower >= 1)
            anchor = i == lower ? ChartTickAnchor::start : i == upper ? ChartTickAnchor::end : ChartTickAnchor::middle;
        result.append({i, dates[i], anchor});
    }
    return result;
}

} // namespace DodiZavudiKit

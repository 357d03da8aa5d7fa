/*
 * Turns flow values into the vertical spans of a fan-out and of a second fan-out from its hub. A
 * Planner searches for the largest total band thickness whose padded boxes fit the height. Each
 * candidate total is split over the middle nodes first, and the hub's share then becomes the total
 * for the targets. The trial of the chosen total is placed last, with boxes centred in the height
 * and bands centred in their boxes.
 */
#include "BramwickUICore/Charts/SplitFlowLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace BramwickUICore::SplitFlowLayout {

namespace {

// For a height of 1000 the last interval is about 1000 / 2^48, or 4e-12, far below a pixel.
constexpr int bisectionSteps = 48;

qreal sum(const QList<qreal>& values) { return std::accumulate(values.begin(), values.end(), 0.0); }

// With a minimum of 20 and an inset of 4, a share of 30 gives a box of 38, while a share of 5
// needs only 13 and is raised to 20.
QList<qreal> boxes(const QList<qreal>& shares, qreal minimum, qreal inset)
{
    QList<qreal> out;
    out.reserve(shares.size());
    for (const qreal s : shares)
        out.append(std::max(minimum, 2 * inset + s));
    return out;
}

// The clamp gives an empty column zero gaps instead of minus one.
qreal columnNeed(const QList<qreal>& boxHeights, qreal gap)
{
    return gap * qreal(std::max<qsizetype>(boxHeights.size() - 1, 0)) + sum(boxHeights);
}

struct Trial {
    QList<qreal> middleShares;
    QList<qreal> targetShares;
    QList<qreal> middleBoxes;
    QList<qreal> targetBoxes;
};

class Planner {
public:
    Planner(const QList<qreal>& middle, int hub, const QList<qreal>& targets, qreal height, const Metrics& metrics)
        : m_middle(middle), m_hubValid(hub >= 0 && hub < middle.size()), m_hub(hub),
          m_targets(m_hubValid ? targets : QList<qreal>{}), m_height(FlowLayout::cleaned(height)), m_metrics(metrics)
    {
    }

    qreal height() const { return m_height; }
    bool hubValid() const { return m_hubValid; }
    int hub() const { return m_hub; }

    Trial trial(qreal total) const
    {
        Trial t;
        t.middleShares = distribute(m_middle, total, m_metrics.minBand);
        if (m_hubValid)
            t.targetShares = distribute(m_targets, t.middleShares[m_hub], m_metrics.minBand);
        t.middleBoxes = boxes(t.middleShares, m_metrics.middleMin, m_metrics.inset);
        t.targetBoxes = boxes(t.targetShares, m_metrics.targetMin, m_metrics.inset);
        return t;
    }

    bool fits(qreal total) const
    {
        if (room() < total)
            return false;
        const Trial t = trial(total);
        return m_height >= columnNeed(t.middleBoxes, m_metrics.middleGap) &&
               m_height >= columnNeed(t.targetBoxes, m_metrics.targetGap);
    }

    qreal room() const { return m_height - 2 * m_metrics.inset; }

    // The search relies on the needed height growing with the total. Two equal middle values with
    // gap 10, inset 5, no minimums, no hub and height 100 have room for 90, but their boxes would
    // need 55 + 55 + 10 = 120; the search closes in on 70, where 45 + 45 + 10 fills the height.
    qreal chosenTotal() const
    {
        const qreal full = std::max(room(), 0.0);
        if (fits(full))
            return full;
        qreal lo = 0;
        qreal hi = full;
        for (int i = 0; i < bisectionSteps; ++i) {
            const qreal mid = (lo + hi) / 2;
            (fits(mid) ? lo : hi) = mid;
        }
        // lo has passed fits or is still 0, so rounding cannot return a total that was found too
        // large.
        return lo;
    }

private:
    QList<qreal> m_middle;
    // Must stay declared before m_targets, whose initialiser reads it: members are initialised in
    // declaration order.
    bool m_hubValid;
    int m_hub;
    QList<qreal> m_targets;
    qreal m_height;
    Metrics m_metrics;
};

QList<Span> centredBoxes(const QList<qreal>& boxHeights, qreal height, qreal gap)
{
    // A column taller than the height starts at 0 and runs over the bottom only.
    const qreal top = std::max((height - columnNeed(boxHeights, gap)) / 2, 0.0);
    return FlowLayout::stacked(boxHeights, top, gap);
}

QList<Span> bandsInBoxes(const QList<Span>& boxSpans, const QList<qreal>& shares)
{
    QList<Span> out;
    out.reserve(shares.size());
    for (qsizetype i = 0; i < shares.size(); ++i)
        out.append({boxSpans[i].y + (boxSpans[i].height - shares[i]) / 2, shares[i]});
    return out;
}

} // namespace

// Values whose proportional share falls below minBand are pinned to it, and the rest is split
// again. For values 1, 4, 4 with total 90 and minBand 20 the scale is 10, so the first is pinned;
// the remaining 70 over 8 gives 35 each. Pinning lowers the scale, so a value that passed one
// round can fail the next. Each round pins at least one value or returns.
QList<qreal> distribute(const QList<qreal>& rawValues, qreal rawTotal, qreal minBand)
{
    const qsizetype n = rawValues.size();
    if (n == 0)
        return {};
    QList<qreal> values;
    values.reserve(n);
    for (const qreal v : rawValues)
        values.append(FlowLayout::cleaned(v));
    const qreal total = FlowLayout::cleaned(rawTotal);
    const QList<qreal> even(n, total / qreal(n));
    // Three bands of at least 10 do not fit in 24, so each gets 8.
    if (minBand * qreal(n) >= total)
        return even;
    QList<bool> pinned(n, false);
    qsizetype pinnedCount = 0;
    while (true) {
        if (pinnedCount == n)
            return even;
        const qreal rest = total - minBand * qreal(pinnedCount);
        qreal freeSum = 0;
        for (qsizetype i = 0; i < n; ++i)
            if (!pinned[i])
                freeSum += values[i];
        QList<qreal> shares(n, minBand);
        // Values that sum to zero give no proportions and would divide by zero below, so the rest
        // is split evenly.
        if (freeSum <= 0) {
            const qreal each = rest / qreal(n - pinnedCount);
            for (qsizetype i = 0; i < n; ++i)
                if (!pinned[i])
                    shares[i] = each;
            return shares;
        }
        const qreal scale = rest / freeSum;
        bool pinnedMore = false;
        for (qsizetype i = 0; i < n; ++i) {
            if (!pinned[i] && scale * values[i] < minBand) {
                pinned[i] = true;
                ++pinnedCount;
                pinnedMore = true;
            }
        }
        if (!pinnedMore) {
            for (qsizetype i = 0; i < n; ++i)
                if (!pinned[i])
                    shares[i] = scale * values[i];
            return shares;
        }
    }
}

Result layout(const QList<qreal>& middle, int hub, const QList<qreal>& targets, qreal height, const Metrics& metrics)
{
    const Planner planner(middle, hub, targets, height, metrics);
    const qreal h = planner.height();
    const qreal total = planner.chosenTotal();
    const Trial t = planner.trial(total);

    Result r;
    r.source = {0, h};
    r.sourceBands = FlowLayout::stacked(t.middleShares, (h - total) / 2, 0);
    r.middle = centredBoxes(t.middleBoxes, h, metrics.middleGap);
    r.middleBands = bandsInBoxes(r.middle, t.middleShares);
    // The target shares add up to the hub's share, so starting at the top of its middle band makes
    // them cover that band exactly.
    if (planner.hubValid())
        r.hubBands = FlowLayout::stacked(t.targetShares, r.middleBands[planner.hub()].y, 0);
    r.targets = centredBoxes(t.targetBoxes, h, metrics.targetGap);
    r.targetBands = bandsInBoxes(r.targets, t.targetShares);
    return r;
}

} // namespace BramwickUICore::SplitFlowLayout

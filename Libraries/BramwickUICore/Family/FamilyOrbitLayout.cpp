/*
 * Finds places for spheres and captions around a hub so that nothing overlaps. `items` runs the
 * search: `positions` gives unit points, `build` turns them into items, `allClear` rejects
 * collisions, and `finish` enlarges the captions of a clear candidate. Captions of attention items
 * get room first, and the search stops once all of them are readable. Collision checks use sphere
 * and caption separately, while the bounds check uses their union, so item geometry must stay
 * current through `setCaption`.
 */
#include "BramwickUICore/Family/FamilyOrbitLayout.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

namespace BramwickUICore::FamilyOrbitLayout {

namespace {

// The fixed surroundings of one search: the hub's rectangles to avoid and the outer bounds to stay
// within.
struct Scene {
    QList<QRectF> hub;
    QRectF bounds;
};

// Fits the flags to `count`: missing entries become false and surplus ones are ignored, so later
// code can index freely.
QList<bool> flagsFor(int count, const QList<bool>& attention)
{
    QList<bool> flags(count, false);
    for (int i = 0; i < count && i < attention.size(); ++i)
        flags[i] = attention[i];
    return flags;
}

// Tests one item against the hub, the bounds and every other item. Using the parts instead of the
// union lets a neighbour use the free space beside a sphere.
bool clearOf(const QList<Item>& all, qsizetype index, const Scene& scene)
{
    const Item& item = all[index];
    const QList<QRectF> parts = item.parts();
    if (!separated(parts, scene.hub, clearance) || !scene.bounds.contains(item.frame))
        return false;
    for (qsizetype other = 0; other < all.size(); ++other)
        if (other != index && !separated(parts, all[other].parts(), clearance))
            return false;
    return true;
}

bool allClear(const QList<Item>& all, const Scene& scene)
{
    for (qsizetype i = 0; i < all.size(); ++i)
        if (!clearOf(all, i, scene))
            return false;
    return true;
}

// Tries a change of one item and keeps it only when the item stays clear.
template <typename Change> bool tryChange(QList<Item>& all, qsizetype index, const Scene& scene, Change change)
{
    // Only the changed item is checked, which is enough when the list was clear before the change.
    const Item before = all[index];
    change(all[index]);
    if (clearOf(all, index, scene))
        return true;
    all[index] = before;
    return false;
}

// Grows captions by 4 points per item and round, so neighbours share the free room instead of the
// first taking it all. It ends after a round without growth; the width limit guarantees that. From
// 88 the widest result is 148, since 152 would pass 150.
void widen(QList<Item>& all, const QList<qsizetype>& indices, const Scene& scene)
{
    bool grew = true;
    while (grew) {
        grew = false;
        for (qsizetype index : indices) {
            const Item& item = all[index];
            if (item.captionWidth + 4 > widestCaptionWidth)
                continue;
            const double width = item.captionWidth + 4;
            const int lines = item.captionLines;
            grew |= tryChange(all, index, scene, [&](Item& it) { it.setCaption(width, lines); });
        }
    }
}

// Expects a clear list and keeps it clear, since each step goes through `tryChange`. The order
// sets the priority: attention items first, the rest with what is left.
QList<Item> finish(QList<Item> all, const Scene& scene)
{
    QList<qsizetype> attentive, rest;
    for (qsizetype i = 0; i < all.size(); ++i)
        (all[i].attention ? attentive : rest).append(i);
    widen(all, attentive, scene);
    for (qsizetype index : attentive) {
        if (attentionReadable(all[index]) || std::isnan(all[index].captionWidth))
            continue;
        // A caption too narrow for one line tries two, from its present width down to 72, and
        // keeps the first fit: 80, 76, 72. One that starts at 56 tries only 72.
        for (double h = std::max(all[index].captionWidth, twoLineCaptionWidth); h >= twoLineCaptionWidth; h -= 4)
            if (tryChange(all, index, scene, [h](Item& it) { it.setCaption(h, 2); }))
                break;
    }
    // The new two-line shapes may have room to grow that the old ones lacked.
    widen(all, attentive, scene);
    for (qsizetype index : attentive) {
        const Item& item = all[index];
        // A two-line caption that reached 126 is readable on one line too, so it goes back if that
        // stays clear.
        if (item.captionLines > 1 && item.captionWidth >= attentionCaptionWidth) {
            const double width = item.captionWidth;
            tryChange(all, index, scene, [width](Item& it) { it.setCaption(width, 1); });
        }
    }
    widen(all, rest, scene);
    return all;
}

qsizetype readableAttention(const QList<Item>& all)
{
    return std::count_if(all.begin(), all.end(), [](const Item& it) { return it.attention && attentionReadable(it); });
}

// Bit k of `belowMask` puts the caption of item k below its sphere; items past index 63 share bit
// 63, which keeps the shift in range.
QList<Item> build(const QList<QPointF>& units, double radius, const QList<double>& scaleList, const QList<bool>& flags,
                  double captionWidth, quint64 belowMask)
{
    QList<Item> all;
    all.reserve(units.size());
    for (qsizetype k = 0; k < units.size(); ++k) {
        const bool below = (belowMask >> std::min<qsizetype>(k, 63)) & 1U;
        all.append(Item::make(units[k] * radius, scaleList[k] < 1 ? smallSphereSize : sphereSize, captionWidth, 1,
                              below, flags[k]));
    }
    return all;
}

} // namespace

// Counts at least one line, so 0 gives 14 and 2 gives 28.
double captionHeight(int lines) { return captionHeightPerLine * std::max(lines, 1); }

Item Item::make(QPointF center, double sphere, double captionWidth, int captionLines, bool captionBelow, bool attention)
{
    // Width and frame are placeholders until `setCaption` fills them in.
    Item item{center, sphere, 0, 1, captionBelow, {}, attention};
    item.setCaption(captionWidth, captionLines);
    return item;
}

// Recomputes the frame from the centre, sphere and caption side. With a 34-point sphere at the
// origin and one line of 88, the frame is 88 by 51, with its top at -17 for a caption below and
// -34 for one above.
void Item::setCaption(double width, int lines)
{
    captionWidth = width;
    captionLines = lines;
    const double h = captionHeight(lines);
    const double frameWidth = std::max(sphere, width);
    const double y = captionBelow ? center.y() - sphere / 2 : center.y() - sphere / 2 - captionGap - h;
    frame = QRectF(center.x() - frameWidth / 2, y, frameWidth, sphere + captionGap + h);
}

QRectF Item::sphereFrame() const { return {center.x() - sphere / 2, center.y() - sphere / 2, sphere, sphere}; }

QRectF Item::captionFrame() const
{
    const double h = captionHeight(captionLines);
    const double y = captionBelow ? center.y() + sphere / 2 + captionGap : center.y() - sphere / 2 - captionGap - h;
    return {center.x() - captionWidth / 2, y, captionWidth, h};
}

// Gives points on a unit circle, clockwise from the top with y downwards, in input order. The
// circle ignores flags and phases. Otherwise each ring is spaced by its own count, and a phase
// turns it by that part of a step: with two flagged items and inner phase 0.5, they sit at the
// right and left.
QList<QPointF> positions(int count, FamilyOrbitArrangement arrangement, const QList<bool>& attention, double outerPhase,
                         double innerPhase)
{
    constexpr double tau = 2 * std::numbers::pi;
    QList<QPointF> result;
    if (count <= 0)
        return result;
    if (arrangement == FamilyOrbitArrangement::circle) {
        for (int i = 0; i < count; ++i) {
            const double theta = tau * i / count;
            result.append({std::sin(theta), -std::cos(theta)});
        }
        return result;
    }
    const QList<bool> flags = flagsFor(count, attention);
    const int k = int(flags.count(true));
    int inner = 0, outer = 0;
    for (bool flag : flags) {
        if (flag) {
            // k is at least 1 here because this item is flagged; likewise `count - k` below.
            const double theta = tau * (innerPhase + inner++) / k;
            result.append({innerRadius * std::sin(theta), -innerRadius * std::cos(theta)});
        } else {
            const double theta = tau * (outerPhase + outer++) / (count - k);
            result.append({std::sin(theta), -std::cos(theta)});
        }
    }
    return result;
}

QList<double> scales(int count, FamilyOrbitArrangement arrangement, const QList<bool>& attention)
{
    QList<double> result;
    if (count <= 0)
        return result;
    const QList<bool> flags = flagsFor(count, attention);
    for (bool flag : flags)
        result.append(arrangement == FamilyOrbitArrangement::circle || flag ? attentionScale : restScale);
    return result;
}

// Tries wide captions first, then phases, then caption sides, and returns the first clear layout
// whose attention captions are all readable. Failing that, it returns the one with the most
// readable captions, the earlier one on a tie.
QList<Item> items(int count, FamilyOrbitArrangement arrangement, const QList<bool>& attention, double radius,
                  double centerRadius)
{
    if (count < 1)
        return {};
    const QList<double> scaleList = scales(count, arrangement, attention);
    const QList<bool> flags = flagsFor(count, attention);
    // Undoes the 46 that `ringRadius` takes off: a side of 380 gives radius 144 and bounds 380
    // wide.
    const double half = radius + 46;
    const Scene scene{hubParts(centerRadius), QRectF(-half, -half, 2 * half, 2 * half)};
    const qsizetype attentionCount = flags.count(true);

    QList<std::pair<double, double>> phases{{0, 0}};
    if (arrangement == FamilyOrbitArrangement::attentionInside)
        phases = {{0, 0}, {0.5, 0}, {0, 0.5}, {0.5, 0.5}, {0.25, 0}, {0, 0.25}, {0.25, 0.25}, {0.5, 0.25}, {0.25, 0.5}};

    const QList<QPointF> base = positions(count, arrangement, attention);
    quint64 preferred = 0;
    // Captions point away from the centre: below in the lower half, above in the upper. The
    // half-point tolerance keeps items level with the centre below despite rounding.
    for (int i = 0; i < count && i < 64; ++i)
        if (radius * base[i].y() >= -0.5)
            preferred |= quint64(1) << i;
    QList<quint64> masks{preferred};
    // Up to five items, all side combinations are tried, at most 32; beyond that only the
    // preferred one, as the number doubles with each item.
    if (count <= 5) {
        masks.clear();
        for (quint64 mask = 0; mask < (quint64(1) << count); ++mask)
            masks.append(mask);
        // Fewest flips from the preferred sides come first: for 110 the order starts 110, 010,
        // 100, 111.
        std::stable_sort(masks.begin(), masks.end(), [preferred](quint64 a, quint64 b) {
            return std::popcount(a ^ preferred) < std::popcount(b ^ preferred);
        });
    }

    std::optional<QList<Item>> best;
    // Starts below zero so that a clear layout with no readable attention caption still counts.
    qsizetype bestReadable = -1;
    for (double width = maxCaptionWidth; width >= comfortableCaptionWidth; width -= 4) {
        for (const auto& [outerPhase, innerPhase] : phases) {
            const QList<QPointF> units = positions(count, arrangement, attention, outerPhase, innerPhase);
            for (quint64 mask : masks) {
                const QList<Item> candidate = build(units, radius, scaleList, flags, width, mask);
                if (!allClear(candidate, scene))
                    continue;
                QList<Item> result = finish(candidate, scene);
                const qsizetype readable = readableAttention(result);
                if (readable == attentionCount)
                    return result;
                if (readable > bestReadable) {
                    best = std::move(result);
                    bestReadable = readable;
                }
            }
        }
    }
    if (best)
        return *best;
    // No candidate was clear, so this layout can overlap; callers still get one item per index.
    return build(base, radius, scaleList, flags, comfortableCaptionWidth, preferred);
}

bool attentionReadable(const Item& item)
{
    return item.captionWidth >= (item.captionLines > 1 ? twoLineCaptionWidth : attentionCaptionWidth);
}

// Rectangles exactly `gap` apart count as separate, because `QRectF::intersects` needs a shared
// area.
bool separated(const QList<QRectF>& first, const QList<QRectF>& second, double gap)
{
    for (const QRectF& a : first) {
        const QRectF grown = a.adjusted(-gap, -gap, gap, gap);
        for (const QRectF& b : second)
            if (grown.intersects(b))
                return false;
    }
    return true;
}

// Leaves 46 points around the ring for spheres and captions; a side of 92 or less gives 0.
double ringRadius(double side) { return std::max(side / 2 - 46, 0.0); }

// The box around both `hubParts`: a centre radius of 35 gives 70 by 87, starting at -35, -35.
QRectF hubFrame(double centerRadius)
{
    const double width = std::max(2 * centerRadius, hubCaptionWidth);
    return {-width / 2, -centerRadius, width, 2 * centerRadius + captionGap + captionHeightPerLine};
}

QList<QRectF> hubParts(double centerRadius)
{
    const double r = centerRadius;
    return {QRectF(-r, -r, 2 * r, 2 * r),
            QRectF(-hubCaptionWidth / 2, r + captionGap, hubCaptionWidth, captionHeightPerLine)};
}

} // namespace BramwickUICore::FamilyOrbitLayout

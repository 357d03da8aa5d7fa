/*
 * Places planets at fixed distances around a centre and measures the room they take. `planets`
 * returns anchors in input order, `extent` takes the box around them, and `scale` turns that box
 * into a factor for the available size. The arrangement and flags must be the same for the first
 * two, or the box won't match the planets.
 */
#include "BramwickUICore/Family/FamilyOrbitRing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace BramwickUICore::FamilyOrbitRing {

namespace {

QPointF onRing(double angle, double radius) { return {radius * std::cos(angle), radius * std::sin(angle)}; }

} // namespace

QList<Planet> planets(const QList<bool>& attention, FamilyOrbitArrangement arrangement)
{
    constexpr double pi = std::numbers::pi;
    const qsizetype n = attention.size();
    QList<Planet> result(n);
    // In the circle the flags only supply the count; every planet is large.
    if (arrangement == FamilyOrbitArrangement::circle) {
        for (qsizetype i = 0; i < n; ++i)
            result[i] = {onRing(2 * pi * double(i) / double(n) - pi / 2, circleRadius), false};
        return result;
    }
    QList<qsizetype> inner, outer;
    for (qsizetype i = 0; i < n; ++i)
        (attention[i] ? inner : outer).append(i);
    // Seven or more inner planets need the wider circle radius to fit side by side.
    const double innerRing = inner.size() > innerCapacity ? circleRadius : innerRadius;
    const double k = double(inner.size()), m = double(outer.size());
    // With two planets on each ring, the inner ones sit at the top and bottom and the outer ones
    // at the right and left.
    for (qsizetype j = 0; j < inner.size(); ++j)
        result[inner[j]] = {onRing(2 * pi * double(j) / k - pi / 2, innerRing), false};
    // The outer ring is turned by half a step so its planets fall between the inner ones.
    for (qsizetype j = 0; j < outer.size(); ++j)
        result[outer[j]] = {onRing(pi / m - pi / 2 + 2 * pi * double(j) / m, outerRadius), true};
    return result;
}

// Symmetric about the centre, with a floor of 230 by 150. One planet in a circle has its top at
// -211, so the extent is 230 by 422.
QSizeF extent(const QList<bool>& attention, FamilyOrbitArrangement arrangement)
{
    double halfWidth = 115, halfHeight = 75;
    for (const Planet& planet : planets(attention, arrangement)) {
        halfWidth = std::max(halfWidth, std::abs(planet.anchor.x()) + planet.width() / 2);
        halfHeight = std::max({halfHeight, std::abs(planet.top()), std::abs(planet.bottom())});
    }
    return {2 * halfWidth, 2 * halfHeight};
}

double scale(const QSizeF& size, const QSizeF& extent, double margin)
{
    // An empty extent has nothing to shrink and would divide by zero.
    if (extent.width() <= 0 || extent.height() <= 0)
        return 1;
    const double sx = std::max(size.width() - 2 * margin, 0.0) / extent.width();
    const double sy = std::max(size.height() - 2 * margin, 0.0) / extent.height();
    return std::max(std::min({1.0, sx, sy}), 0.1);
}

} // namespace BramwickUICore::FamilyOrbitRing

#pragma once

#include "BramwickUICore/Family/FamilyOrbitArrangement.h"

#include <QList>
#include <QPointF>
#include <QSizeF>

// Where the orbit's planets sit around the centre, y downwards, angles clockwise from the top.
namespace BramwickUICore::FamilyOrbitRing {

inline constexpr double side = 380;
inline constexpr double circleRadius = 165;
inline constexpr double innerRadius = 128;
inline constexpr double outerRadius = 205;
inline constexpr double planetWidth = 118;
inline constexpr double smallPlanetWidth = 90;
inline constexpr double orbSize = 40;
inline constexpr double smallOrbSize = 24;
inline constexpr double planetTop = 46;
inline constexpr double smallPlanetTop = 34;
inline constexpr double faceSize = 70;
inline constexpr int innerCapacity = 6;

// One app's place: its anchor relative to the centre; a small planet sits on the outer ring.
struct Planet {
    QPointF anchor;
    bool small = false;

    double width() const { return small ? smallPlanetWidth : planetWidth; }
    double orb() const { return small ? smallOrbSize : orbSize; }
    double top() const { return anchor.y() - (small ? smallPlanetTop : planetTop); }
    double bottom() const { return anchor.y() + (small ? 22 : 54); }
    QPointF orbCenter() const { return {anchor.x(), top() + orb() / 2}; }

    bool operator==(const Planet&) const = default;
};

QList<Planet> planets(const QList<bool>& attention, FamilyOrbitArrangement arrangement);
QSizeF extent(const QList<bool>& attention, FamilyOrbitArrangement arrangement);
// Shrinks the extent into `size` less the margin on every side, never enlarges, never below 0.1.
double scale(const QSizeF& size, const QSizeF& extent, double margin);

} // namespace BramwickUICore::FamilyOrbitRing

/*
 * Declares the measures and the item type of an orbit layout centred on the origin. `ringRadius`
 * turns a view's side into the radius that `items` needs, and `items` returns finished geometry in
 * input order. `positions` and `scales` supply its inputs and can be called alone; their points
 * are in units of the outer radius, not in view points.
 */
#pragma once

#include "BramwickUICore/Family/FamilyOrbitArrangement.h"

#include <QList>
#include <QPointF>
#include <QRectF>

// A caption-aware orbit layout: searches phases, caption sides and widths until nothing overlaps.
namespace BramwickUICore::FamilyOrbitLayout {

// A share of the outer radius, not a length.
inline constexpr double innerRadius = 0.55;
inline constexpr double attentionScale = 1.0;
// The search only checks whether a scale is below 1 to choose `smallSphereSize`; it doesn't
// multiply by it.
inline constexpr double restScale = 0.7;
inline constexpr double sphereSize = 34;
inline constexpr double smallSphereSize = 24;
inline constexpr double maxCaptionWidth = 88;
inline constexpr double widestCaptionWidth = 150;
inline constexpr double captionHeightPerLine = 14;
inline constexpr double captionGap = 3;
// The least width at which a one-line attention caption counts as readable; with two lines
// `twoLineCaptionWidth` is enough.
inline constexpr double attentionCaptionWidth = 126;
inline constexpr double twoLineCaptionWidth = 72;
inline constexpr double comfortableCaptionWidth = 56;
inline constexpr double hubCaptionWidth = 56;
// The least gap between parts of different items, and between items and the hub.
inline constexpr double clearance = 2;

double captionHeight(int lines);

// One sphere with its caption; `frame` is their union, kept in step by `setCaption`.
struct Item {
    QPointF center;
    double sphere = 0;
    double captionWidth = 0;
    int captionLines = 1;
    bool captionBelow = true;
    // Goes stale if the centre, sphere, side or caption fields are written directly; call
    // `setCaption` afterwards.
    QRectF frame;
    bool attention = false;

    static Item make(QPointF center, double sphere, double captionWidth, int captionLines, bool captionBelow,
                     bool attention);
    void setCaption(double width, int lines);

    QRectF sphereFrame() const;
    QRectF captionFrame() const;
    QList<QRectF> parts() const { return {sphereFrame(), captionFrame()}; }

    bool operator==(const Item&) const = default;
};

QList<QPointF> positions(int count, FamilyOrbitArrangement arrangement, const QList<bool>& attention,
                         double outerPhase = 0, double innerPhase = 0);
QList<double> scales(int count, FamilyOrbitArrangement arrangement, const QList<bool>& attention);
QList<Item> items(int count, FamilyOrbitArrangement arrangement, const QList<bool>& attention, double radius,
                  double centerRadius);

bool attentionReadable(const Item& item);
// True when no rectangle of `first`, grown by `gap`, meets one of `second`.
bool separated(const QList<QRectF>& first, const QList<QRectF>& second, double gap);
double ringRadius(double side);
QRectF hubFrame(double centerRadius);
QList<QRectF> hubParts(double centerRadius);

} // namespace BramwickUICore::FamilyOrbitLayout

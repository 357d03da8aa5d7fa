#pragma once

#include "DodiZavudiUI/Dashboard/Brand/PebbleBreath.h"

#include <QPainter>
#include <QPointF>

namespace DodiZavudiUI {

// The halo outside the pebble: a drop shadow and a teal glow of two black discs, with the discs
// themselves punched out so only the shadows show.
struct PebbleOuterShadows {
    PebbleBreath breath;
    double lift = 1;
    double size = 0;

    void paint(QPainter& painter, QPointF centre) const;
};

// A thin crescent inside the circle's edge, on the side away from dy.
struct InsetShadow {
    QColor color;
    double dy = 0;
    double blur = 0;
    double size = 0;

    void paint(QPainter& painter, QPointF centre) const;
};

// The glowing inner dot.
struct PebbleDot {
    PebbleBreath breath;
    double lift = 1;
    double size = 0;

    void paint(QPainter& painter, QPointF centre) const;
};

// The pebble's drawing. Gradient centres and radii are shares of the frame (or of the dot); the body's
// radii are given for an 18-point disc and scale with it.
struct LumoPebbleStyle {
    static constexpr double smallFrame = 20;
    static constexpr double mediumFrame = 24;
    // The disc is this much narrower than its frame.
    static constexpr double discInset = 2;
    static constexpr double referenceDisc = 18;
    // The body's gradient: centred across, a little below the middle, fading out at this radius.
    static constexpr double bodyCentreX = 0.5;
    static constexpr double smallBodyCentreY = 0.572;
    static constexpr double mediumBodyCentreY = 0.57333;
    static constexpr double bodyRadius = 9.92;
    static constexpr double bodyInnerOpacity = 0.647;
    static constexpr double bodyOuterOpacity = 0.68;
    // The white highlight up and to the leading side.
    static constexpr double smallHighlightX = 0.338;
    static constexpr double smallHighlightY = 0.284;
    static constexpr double mediumHighlightX = 0.335;
    static constexpr double mediumHighlightY = 0.28;
    static constexpr double highlightRadius = 7.6;
    static constexpr double highlightOpacity = 0.30;
    // The inset crescents: light from above, dark from below and slightly blurred.
    static constexpr double insetLightDy = 1;
    static constexpr double insetDarkDy = -1;
    static constexpr double insetDarkBlur = 0.5;
    // The rim, white in dark mode and black in light mode.
    static constexpr double rimWidth = 1;
    static constexpr double darkRimOpacity = 0.22;
    static constexpr double lightRimOpacity = 0.12;
    // The outer shadows: room around the disc for their blur, and the drop shadow's fall.
    static constexpr double shadowRoom = 44;
    static constexpr double dropOffset = 2;
    // Room around an inset crescent's layer.
    static constexpr double insetRoom = 8;
    // The dot and its gradient: the light spot up and to the leading side, the teal stop and the radius.
    static constexpr double smallDot = 8;
    static constexpr double mediumDot = 10;
    static constexpr double dotLightX = 0.38;
    static constexpr double dotLightY = 0.32;
    static constexpr double dotTealStop = 0.64;
    static constexpr double dotRadius = 0.92;
};

// The glossy disc with its dot, in a 20 (small) or 24 (medium) point frame, scaled by the breath.
struct LumoPebble {
    bool medium = false;
    double lift = 1;
    bool dark = false;

    double frame() const { return medium ? LumoPebbleStyle::mediumFrame : LumoPebbleStyle::smallFrame; }
    void paint(QPainter& painter, QPointF centre, const PebbleBreath& breath) const;
};

// Blur radii rounded to quarter points, so the shadow cache sees few distinct sizes.
inline double quarterPoints(double value) { return std::round(value * 4) / 4; }

} // namespace DodiZavudiUI

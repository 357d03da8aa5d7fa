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

// The glossy disc with its dot, in a 20 (small) or 24 (medium) point frame, scaled by the breath.
struct LumoPebble {
    bool medium = false;
    double lift = 1;
    bool dark = false;

    double frame() const { return medium ? 24 : 20; }
    void paint(QPainter& painter, QPointF centre, const PebbleBreath& breath) const;
};

// Blur radii rounded to quarter points, so the shadow cache sees few distinct sizes.
inline double quarterPoints(double value) { return std::round(value * 4) / 4; }

} // namespace DodiZavudiUI

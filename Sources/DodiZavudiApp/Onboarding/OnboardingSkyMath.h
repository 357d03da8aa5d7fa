#pragma once

#include "DodiZavudiKit/Onboarding/OnboardingFlow.h"

#include <QColor>
#include <QList>
#include <QPointF>

#include <set>

namespace DodiZavudiApp {

// The night sky's numbers, apart from the drawing: the star field, the flows from the moons into the
// orb, the orb's breath and each moon's look. Time is in seconds; reduce motion draws at time 0.
struct OnboardingSkyMath {
    static constexpr QPointF orbCentre{360, 128};
    static constexpr int starCount = 70;
    static constexpr int dotsPerFlow = 7;

    struct Star {
        QPointF centre;
        qreal radius = 0;
        qreal speed = 0;
        bool operator==(const Star&) const = default;
    };
    struct FlowLook {
        qreal radius = 0;
        qreal opacity = 0;
        qreal speed = 0;
        bool operator==(const FlowLook&) const = default;
    };
    struct Dot {
        QPointF centre;
        qreal opacity = 0;
    };
    struct Orb {
        qreal breath = 0;
        qreal haloRadius = 0;
        qreal haloOpacity = 0;
        qreal coreRadius = 0;
    };
    struct MoonLook {
        bool lit = false;
        QString symbol;
        bool boldSymbol = false;
        QColor disc;
        qreal rimWidth = 0;
        QColor rim;
        QColor symbolColor;
        qreal scale = 1;
        qreal glowOpacity = 0;
        qreal opacity = 1;
    };

    static QPointF moonPoint(DodiZavudiKit::OnboardingSource source);
    static QString sourceSymbol(DodiZavudiKit::OnboardingSource source);

    // The same field on every frame and every launch, from a fixed generator state.
    static QList<Star> stars();
    static qreal starOpacity(const Star& star, int index, qreal time);

    static FlowLook flowLook(DodiZavudiKit::OnboardingSource source, bool ready, bool celebrate, bool current);
    // The dots of one flow at a time; with reduce motion they stand at fixed fractions of the path.
    static QList<Dot> flowDots(DodiZavudiKit::OnboardingSource source, const FlowLook& look, qreal time,
                               bool reduceMotion);

    static Orb orb(bool celebrate, qreal time);
    static MoonLook moon(DodiZavudiKit::OnboardingSource source, bool current, bool ready, bool skipped,
                         bool celebrate);
    // Pushed outwards while the camera is close, in place at camera 1.
    static qreal moonOffsetX(DodiZavudiKit::OnboardingSource source, qreal camera);
    static bool moonsVisible(qreal camera) { return camera > 0.05; }

    // Seconds since 1 January 2001, the time the sky is drawn at.
    static qreal skyTime(const QDateTime& now);
};

} // namespace DodiZavudiApp

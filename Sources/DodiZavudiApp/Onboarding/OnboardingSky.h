#pragma once

#include "DodiZavudiKit/Onboarding/OnboardingFlow.h"

#include <set>

class QPainter;

namespace DodiZavudiApp {

// The night sky behind the onboarding, drawn in stage points: twinkling stars, the dashed orbit, the
// flows from the moons into the orb, and the breathing orb. Time is seconds; reduce motion draws at 0.
struct OnboardingSky {
    DodiZavudiKit::OnboardingPage page;
    std::set<DodiZavudiKit::OnboardingSource> ready;
    bool celebrate = false;
    bool reduceMotion = false;

    void paint(QPainter& painter, qreal time) const;

private:
    static void drawStars(QPainter& painter, qreal time);
    static void drawOrbit(QPainter& painter);
    void drawFlows(QPainter& painter, qreal time) const;
    void drawOrb(QPainter& painter, qreal time) const;
};

} // namespace DodiZavudiApp

#pragma once

#include <QColor>

#include <chrono>

namespace BramwickUICore {

// The app signet's breath and gloss: one 3.6 s cycle in which the orb swells by 5 % and its halo
// widens from 14 to 22 points, both easing in and out each half, in phase.
namespace SignetMath {

inline constexpr std::chrono::milliseconds cycle{3600};
inline constexpr double restingGlow = 14;
inline constexpr double breathingGlow = 22;
inline constexpr double glowOpacity = 0.55;
inline constexpr double swell = 1.05;

struct Breath {
    double scale = 1;
    double glowRadius = restingGlow;
};

bool breathes(bool reduceMotion);
// Where a breath stands at a progress 0...1 through the cycle.
Breath breath(double progress);
// The gloss: each channel 35 % of the way to white, and 30 % of the way to black; alpha kept.
QColor lightTint(const QColor& color);
QColor deepTint(const QColor& color);

} // namespace SignetMath
} // namespace BramwickUICore

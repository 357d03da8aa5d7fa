#pragma once

namespace BramwickUICore {

// The status dot's breathing: opacity 0.55 up to 1.0 at 30 % of the cycle and back, easing in and out
// on both stretches; at rest (reduce motion) it stays at 0.85.
struct PebbleMath {
    static constexpr double cycleSeconds = 3.2;
    static constexpr double restingOpacity = 0.85;
    static constexpr double breathingBase = 0.55;
    // Progress through one cycle, 0...1.
    static double opacity(double progress);
};

} // namespace BramwickUICore

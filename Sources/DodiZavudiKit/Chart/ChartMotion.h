#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace DodiZavudiKit {

// Durations, curve and decisions of the series chart's animations; Reduce Motion switches them off.
// Callers pass Platform::Appearance::reduceMotion().
struct ChartMotion {
    // A cubic Bézier timing curve from (0, 0) to (1, 1).
    struct Curve {
        double x1 = 0;
        double y1 = 0;
        double x2 = 1;
        double y2 = 1;
        bool operator==(const Curve&) const = default;
    };

    static constexpr std::chrono::milliseconds lineReveal{1500};
    static constexpr std::chrono::milliseconds barReveal{400};
    static constexpr std::chrono::milliseconds tooltipGlide{400};
    static constexpr Curve ease{0.25, 0.1, 0.25, 1.0};

    static bool shouldReveal(const std::optional<QString>& previousTab, const QString& currentTab, bool reduceMotion);
    static bool shouldGlide(bool reduceMotion) { return !reduceMotion; }
    static double revealProgress(const std::optional<QString>& revealedTab, const QString& currentTab,
                                 bool reduceMotion);
    static double grown(double value, double base, double progress) { return base + (value - base) * progress; }
};

} // namespace DodiZavudiKit

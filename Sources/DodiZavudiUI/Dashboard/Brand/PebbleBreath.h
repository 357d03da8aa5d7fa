#pragma once

#include <QColor>
#include <QDateTime>

namespace DodiZavudiUI {

// The product pebble at one instant. The phase follows the wall clock alone (a 3.6-s cycle counted
// from 2001-01-01 UTC), so every pebble on screen breathes in step.
struct PebbleBreath {
    double pebbleScale = 1.0;
    double dropAlpha = 0.34;
    double dropBlur = 8;
    double glowAlpha = 0.22;
    double glowBlur = 10;
    double insetLight = 0.24;
    double insetDark = 0.22;
    double dotScale = 1.0;
    double dotOpacity = 1.0;
    double dotGlowAlpha = 0.52;
    double dotGlowBlur = 7;

    static constexpr double period = 3.6;

    // The pose under Reduce Motion: its own, not an end of the cycle.
    static PebbleBreath still() { return {}; }
    static PebbleBreath at(const QDateTime& date);
    // The pose at ease e in 0...1 between the cycle's two ends.
    static PebbleBreath eased(double e);
    // Ease-in-out (0.42, 0), (0.58, 1) at progress x.
    static double curve(double x);

    bool operator==(const PebbleBreath&) const = default;
};

// The two ends of the breathing cycle and the ease between them.
struct PebbleBreathStyle {
    static constexpr PebbleBreath exhaled{.pebbleScale = 0.94,
                                          .dropAlpha = 0.34,
                                          .dropBlur = 8,
                                          .glowAlpha = 0.18,
                                          .glowBlur = 7,
                                          .insetLight = 0.24,
                                          .insetDark = 0.22,
                                          .dotScale = 0.92,
                                          .dotOpacity = 0.72,
                                          .dotGlowAlpha = 0.34,
                                          .dotGlowBlur = 5};
    static constexpr PebbleBreath inhaled{.pebbleScale = 1.06,
                                          .dropAlpha = 0.28,
                                          .dropBlur = 10,
                                          .glowAlpha = 0.42,
                                          .glowBlur = 16,
                                          .insetLight = 0.30,
                                          .insetDark = 0.20,
                                          .dotScale = 1.08,
                                          .dotOpacity = 1.00,
                                          .dotGlowAlpha = 0.70,
                                          .dotGlowBlur = 12};
    // The ease-in-out's control values.
    static constexpr double easeIn = 0.42;
    static constexpr double easeOut = 0.58;
};

// Every channel times the factor, clamped to 1, alpha kept; a factor of 1 or a colour without an sRGB
// form leaves the colour as it is.
QColor brightened(const QColor& color, double factor);

} // namespace DodiZavudiUI

#pragma once

#include <QString>

#include <optional>

namespace DodiZavudiKit {

// A colour the core sends as text: "rgb(r, g, b)", "rgba(r, g, b, a)", "#rgb", "#rrggbb" or "#rrggbbaa".
// Components are fractions from 0 to 1, kept unrounded.
struct HexColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    HexColor() = default;
    HexColor(double r, double g, double b, double a) : red(r), green(g), blue(b), alpha(a) {}

    // None for any text outside the five forms; out-of-range values reject the text, nothing is clamped.
    static std::optional<HexColor> parse(const QString& text);

    bool operator==(const HexColor&) const = default;

private:
    static std::optional<HexColor> cssRGB(const QString& text);
};

} // namespace DodiZavudiKit

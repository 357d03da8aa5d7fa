#pragma once

#include <optional>
#include <string_view>

namespace Platform {

// Decimal number text that is not the user's typing (JSON, SVG paths, files): read the same in every
// locale, where strtod would take the decimal separator from the C locale.
struct DecimalText {
    // The nearest double of the whole text ("-1.5", ".5", "2E-3"; no leading "+"). Beyond the range of a
    // double it is infinity or zero with the text's sign, as strtod has it; none for anything else.
    static std::optional<double> toDouble(std::string_view text);
};

} // namespace Platform

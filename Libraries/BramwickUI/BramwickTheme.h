#pragma once

#include "BramwickUICore/Colour/ChartPalette.h"
#include "BramwickUICore/Colour/DynamicColor.h"

namespace BramwickUI {

using BramwickUICore::ChartPalette;
using BramwickUICore::DynamicColor;

// The colours kit components take from their environment.
struct BramwickTheme {
    DynamicColor accent;
    DynamicColor accentHover;
    DynamicColor glowB;
    DynamicColor glowC;
    ChartPalette palette = ChartPalette::colourful;

    // The kit's default theme, built once with the colours of the look active at that moment.
    static const BramwickTheme& cockpit();

    bool operator==(const BramwickTheme&) const = default;
};

} // namespace BramwickUI

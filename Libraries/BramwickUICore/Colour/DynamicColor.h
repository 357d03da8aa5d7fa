#pragma once

#include "BramwickTokens/TokenColor.h"

#include <QColor>

namespace Platform {
struct AppearanceState;
}

namespace BramwickUICore {

using BramwickTokens::DrawingAppearance;

// A colour that may follow the appearance it is drawn under: resolved at paint time, so a change of
// appearance only needs a repaint.
struct DynamicColor {
    QColor dark;
    QColor light;

    static DynamicColor fixed(const QColor& color) { return {color, color}; }
    static DynamicColor following(const QColor& dark, const QColor& light) { return {dark, light}; }

    QColor resolved(DrawingAppearance appearance) const;
    // Both variants with their alpha multiplied by factor, like a view's opacity.
    DynamicColor opacity(double factor) const;

    bool operator==(const DynamicColor&) const = default;
};

DrawingAppearance drawingAppearance(const Platform::AppearanceState& state);

} // namespace BramwickUICore

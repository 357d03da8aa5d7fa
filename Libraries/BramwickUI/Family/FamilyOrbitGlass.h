#pragma once

#include <QImage>

// The orbit's glass: how strongly the window behind it is blurred and tinted.
namespace BramwickUI::FamilyOrbitGlass {

inline constexpr double blurRadius = 22;
inline constexpr double tintOpacity = 0.32;
// The tint over the material stand-in.
inline constexpr double materialTintOpacity = 0.3;

// Reduce Transparency makes the tint opaque.
constexpr double tint(bool reduceTransparency) { return reduceTransparency ? 1.0 : tintOpacity; }

// The picture blurred by blurRadius points (in its own device pixels), its edges kept opaque. It costs
// more than a frame for a window: callers run it off the GUI thread.
QImage frosted(const QImage& picture);

} // namespace BramwickUI::FamilyOrbitGlass

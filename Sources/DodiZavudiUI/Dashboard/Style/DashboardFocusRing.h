#pragma once

#include "BramwickUI/Painting.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardPalette.h"

namespace DodiZavudiUI {

using BramwickUI::Shape;

enum class DashboardFocusRingStyle { cursor, outlineButton, layoutControl };

// Each ring style's width and gap (from the control's shape to the ring; negative lies inside it).
struct FocusRingMetrics {
    static constexpr double cursorWidth = 1;
    static constexpr double cursorGap = -1;
    static constexpr double outlineButtonWidth = 2;
    static constexpr double outlineButtonGap = 2;
    // The outline button's ring is the palette's ink at this opacity.
    static constexpr double outlineButtonInk = 0.42;
    static constexpr double layoutControlWidth = 2;
    static constexpr double layoutControlGap = 1;
};

// How a ring is drawn around a control's shape: stroked inside the shape pushed out by width + gap.
struct FocusRingLook {
    QColor color;
    double width = 1;
    double gap = -1;

    double outset() const { return width + gap; }
    // The colour is opaque and at least 3:1 against the palette's cards and page.
    static FocusRingLook of(DashboardFocusRingStyle ring, const DashboardPalette& palette);
    // The outset alone, which no palette changes: a control measures itself with it at every paint.
    static double outsetOf(DashboardFocusRingStyle ring);
};

// The ring's settings on a control.
struct DashboardFocusRing {
    Shape shape;
    DashboardFocusRingStyle ring = DashboardFocusRingStyle::cursor;
    // Return and Space run it (Return alone with full keyboard access on); without it the keys travel on.
    std::function<void()> activate;
    std::function<void(bool)> onFocusChange;
};

} // namespace DodiZavudiUI

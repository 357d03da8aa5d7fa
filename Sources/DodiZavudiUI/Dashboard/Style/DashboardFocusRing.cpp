#include "DodiZavudiUI/Dashboard/Style/DashboardFocusRing.h"

#include "BramwickUICore/Colour/FocusRingContrast.h"

namespace DodiZavudiUI {

namespace {

FocusRingLook preferred(DashboardFocusRingStyle ring, const DashboardPalette& palette)
{
    using Metrics = FocusRingMetrics;
    const FocusRingLook cursor{palette.cursor, Metrics::cursorWidth, Metrics::cursorGap};
    switch (ring) {
    case DashboardFocusRingStyle::cursor:
        return cursor;
    case DashboardFocusRingStyle::outlineButton:
        return {palette.ink(Metrics::outlineButtonInk), Metrics::outlineButtonWidth, Metrics::outlineButtonGap};
    case DashboardFocusRingStyle::layoutControl:
        return {palette.text, Metrics::layoutControlWidth, Metrics::layoutControlGap};
    }
    return cursor;
}

} // namespace

FocusRingLook FocusRingLook::of(DashboardFocusRingStyle ring, const DashboardPalette& palette)
{
    // The faint house colours get lost on the page and the cards; the ring keeps their tone but is made
    // strong enough to stand out from both.
    FocusRingLook look = preferred(ring, palette);
    look.color = BramwickUICore::FocusRingContrast::ringColor(look.color, {palette.card, palette.bg});
    return look;
}

double FocusRingLook::outsetOf(DashboardFocusRingStyle ring) { return preferred(ring, DashboardPalette()).outset(); }

} // namespace DodiZavudiUI

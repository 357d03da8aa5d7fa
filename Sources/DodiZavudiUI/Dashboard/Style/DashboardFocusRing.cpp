#include "DodiZavudiUI/Dashboard/Style/DashboardFocusRing.h"

namespace DodiZavudiUI {

FocusRingLook FocusRingLook::of(DashboardFocusRingStyle ring, const DashboardPalette& palette)
{
    switch (ring) {
    case DashboardFocusRingStyle::cursor: return {palette.cursor, 1, -1};
    case DashboardFocusRingStyle::outlineButton: return {palette.ink(0.42), 2, 2};
    case DashboardFocusRingStyle::layoutControl: return {palette.text, 2, 1};
    }
    return {palette.cursor, 1, -1};
}

} // namespace DodiZavudiUI

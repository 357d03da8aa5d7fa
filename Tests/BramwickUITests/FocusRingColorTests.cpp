/*
 * Measures the focus ring against its background by contrast ratio, so the tokens may change as
 * long as the two stay far enough apart. Each look is pinned before ring and surface are resolved
 * for the same control.
 */
#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/FocusRingColor.h"
#include "BramwickUICore/Colour/FocusRingContrast.h"
#include "KitTestSupport.h"

using BramwickUICore::FocusRingContrast;
namespace Tokens = BramwickTokens::FamilyTokens;

namespace {

using FocusRingColor = KitTest::KitFixture;

// In both looks the kit's ring stands out from every surface a control sits on.
TEST_F(FocusRingColor, StandsOutFromTheWindowCardAndSidebarInBothLooks)
{
    for (const bool dark : {false, true}) {
        Platform::AppearanceState state;
        state.dark = dark;
        pin(state);
        QWidget control;
        const QColor ring = BramwickUI::focusRingColor(&control);
        // Two looks and three surfaces make six pairs; a ratio exactly at the minimum passes.
        for (const auto* surface : {&Tokens::surface, &Tokens::card, &Tokens::sidebar}) {
            const QColor behind = BramwickUI::tokenColor(*surface, &control);
            EXPECT_GE(FocusRingContrast::ratio(ring, behind), FocusRingContrast::minimum)
                << (dark ? "dark " : "light ") << behind.name().toStdString();
        }
    }
}

} // namespace

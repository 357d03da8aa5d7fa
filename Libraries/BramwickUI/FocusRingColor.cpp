/*
 * Resolves the theme accent and three surface colours for the given widget and lets
 * FocusRingContrast choose the ring from them.
 */
#include "BramwickUI/FocusRingColor.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Environment.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUICore/Colour/FocusRingContrast.h"

namespace BramwickUI {

namespace Tokens = BramwickTokens::FamilyTokens;

QColor focusRingColor(const QWidget* widget)
{
    // Passed together, so the ring is chosen against the whole set, not the surface under this
    // widget.
    const QList<QColor> surfaces{tokenColor(Tokens::surface, widget), tokenColor(Tokens::card, widget),
                                 tokenColor(Tokens::sidebar, widget)};
    return BramwickUICore::FocusRingContrast::ringColor(
        resolved(Environment::of(widget).bramwickTheme().accent, widget), surfaces);
}

} // namespace BramwickUI

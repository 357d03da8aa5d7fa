/*
 * Answers which colours family widgets use, from two facts read for the widget at each call:
 * whether the light is on in its environment and whether its appearance is dark. Nothing is cached
 * here, so asking again while painting gives the current answer.
 */
#include "BramwickUI/Family/FamilyLight.h"

#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Resolve.h"

namespace BramwickUI {

namespace EnvironmentKeys {
// A widget for which nobody sets the key counts as being without the light.
const EnvironmentKey<bool> familyLightActive{"familyLightActive", [] { return false; }};
} // namespace EnvironmentKeys

bool familyLightActive(const QWidget* widget)
{
    return Environment::of(widget).value(EnvironmentKeys::familyLightActive);
}

bool drawsDark(const QWidget* widget) { return BramwickTokens::prefersDark(appearanceOf(widget)); }

QColor tokenColor(const BramwickTokens::TokenColor& token, const QWidget* widget)
{
    return token.color(drawsDark(widget) ? BramwickTokens::ColorScheme::dark : BramwickTokens::ColorScheme::light);
}

QColor familySecondaryText(const QWidget* widget)
{
    namespace Tokens = BramwickTokens::FamilyTokens;
    return tokenColor(familyLightActive(widget) ? Tokens::text : Tokens::textSecondary, widget);
}

} // namespace BramwickUI

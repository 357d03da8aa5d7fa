/*
 * Resolves capsule kinds, display settings and control states to token colours and opacities;
 * primary capsules return first, so dark and contrast affect only secondary ones.
 */
#include "BramwickUICore/Family/FamilyStyle.h"

#include "BramwickTokens/FamilyTokens.h"

namespace BramwickUICore::FamilyStyle {

namespace Tokens = BramwickTokens::FamilyTokens;

CapsuleLook capsule(CapsuleKind kind, bool dark, bool increasedContrast)
{
    if (kind == CapsuleKind::primary)
        return {Tokens::accent, 1.0, Tokens::onAccent, std::nullopt, 0};
    if (increasedContrast)
        return {Tokens::text, 0.16, Tokens::text, Tokens::textSecondary, 0.6};
    return {Tokens::text, dark ? 0.1 : 0.07, Tokens::text, Tokens::line, 1.0};
}

double controlOpacity(bool enabled, bool pressed)
{
    // Disabled is tested first, so a disabled control shows 0.45 even while pressed.
    if (!enabled)
        return 0.45;
    return pressed ? 0.85 : 1.0;
}

} // namespace BramwickUICore::FamilyStyle

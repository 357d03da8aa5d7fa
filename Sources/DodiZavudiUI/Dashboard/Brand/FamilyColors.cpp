/*
 * Supplies two sets of colours through accessor functions that return references to statics. Those
 * in FamilyColors pair a dark and a light value and are resolved by whoever draws them, while
 * those in OnboardingTheme are plain fixed colours. Both sets have an accent(), so the namespace
 * decides which kind a caller gets.
 */
#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"

#include "BramwickTokens/FamilyTokens.h"

namespace DodiZavudiUI {

using BramwickTokens::ColorScheme;
using BramwickTokens::TokenColor;
using BramwickUICore::DynamicColor;

namespace {

// The dark colour is passed first, then the light one; swapping them would still compile, as both
// have the same type.
DynamicColor following(const TokenColor& token)
{
    return DynamicColor::following(token.color(ColorScheme::dark), token.color(ColorScheme::light));
}

// White with the given opacity from 0 to 1, so the result takes on the tone of whatever lies
// beneath it.
QColor whiteAt(double opacity)
{
    QColor white(Qt::white);
    white.setAlphaF(float(opacity));
    return white;
}

} // namespace

namespace FamilyColors {

namespace Tokens = BramwickTokens::FamilyTokens;

// Function-local statics: built once on first read, thread-safe.
const DynamicColor& accent()
{
    static const DynamicColor color = following(Tokens::accent);
    return color;
}
const DynamicColor& accentSoft()
{
    static const DynamicColor color = following(Tokens::accentSoft);
    return color;
}
const DynamicColor& onAccent()
{
    static const DynamicColor color = following(Tokens::onAccent);
    return color;
}
const DynamicColor& danger()
{
    static const DynamicColor color = following(Tokens::danger);
    return color;
}
const DynamicColor& warning()
{
    static const DynamicColor color = following(TokenColor(0xB45309FF, 0xE8A35CFF));
    return color;
}
const DynamicColor& strava()
{
    // Both values are equal, so this colour looks the same in either appearance.
    static const DynamicColor color = following(TokenColor(0xFC4C02FF, 0xFC4C02FF));
    return color;
}

} // namespace FamilyColors

QColor colorFromOnboardingHex(quint32 hex)
{
    // Each shift brings one channel into the low eight bits and the mask drops the rest: 0x63D6B4
    // gives red 0x63 = 99, green 0xD6 = 214 and blue 0xB4 = 180.
    return QColor::fromRgb((hex >> 16) & 0xFF, (hex >> 8) & 0xFF, hex & 0xFF);
}

namespace OnboardingTheme {

// Defines one accessor whose expression is evaluated on the first call only. The returned
// reference stays valid until the program's statics are destroyed.
#define DZ_ONBOARDING_COLOR(name, expression)                                                                          \
    const QColor& name()                                                                                               \
    {                                                                                                                  \
        static const QColor color = expression;                                                                        \
        return color;                                                                                                  \
    }

DZ_ONBOARDING_COLOR(window, colorFromOnboardingHex(0x121417))
DZ_ONBOARDING_COLOR(chip, whiteAt(0.07))
DZ_ONBOARDING_COLOR(accent, colorFromOnboardingHex(0x63D6B4))
DZ_ONBOARDING_COLOR(accentDeep, colorFromOnboardingHex(0x2F8F78))
DZ_ONBOARDING_COLOR(accentBright, colorFromOnboardingHex(0x8CF0D2))
DZ_ONBOARDING_COLOR(accentText, colorFromOnboardingHex(0x0D2620))
DZ_ONBOARDING_COLOR(panel, whiteAt(0.06))
DZ_ONBOARDING_COLOR(field, whiteAt(0.09))
DZ_ONBOARDING_COLOR(secondary, whiteAt(0.62))
DZ_ONBOARDING_COLOR(tertiary, whiteAt(0.42))
DZ_ONBOARDING_COLOR(moon, colorFromOnboardingHex(0x1E2226))
DZ_ONBOARDING_COLOR(error, colorFromOnboardingHex(0xF2A28B))

#undef DZ_ONBOARDING_COLOR

} // namespace OnboardingTheme

} // namespace DodiZavudiUI

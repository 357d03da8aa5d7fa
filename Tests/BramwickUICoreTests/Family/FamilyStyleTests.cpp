/*
 * Pins down the values that style the family controls and animate the signet. The style tests feed
 * flags to pure lookups and compare whole results, while the signet tests sample one breathing
 * cycle at chosen phases and tint a half-transparent colour. No state passes between the tests, so
 * they can run in any order.
 */
#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUICore/Family/FamilyStyle.h"
#include "BramwickUICore/Family/SignetMath.h"

#include <gtest/gtest.h>

#include <limits>

using namespace BramwickUICore;
namespace Tokens = BramwickTokens::FamilyTokens;

namespace {

TEST(FamilyStyle, CapsuleLooksByKindContrastAndScheme)
{
    struct Case {
        CapsuleKind kind;
        bool dark, contrast;
        CapsuleLook look;
    };
    // Primary gives the same look for both flag mixes listed. For secondary, contrast fixes the
    // fill at 0.16 in either scheme; without it the scheme decides, 0.1 in dark and 0.07 in light.
    const Case cases[] = {
        {CapsuleKind::primary, false, false, {Tokens::accent, 1.0, Tokens::onAccent, std::nullopt, 0}},
        {CapsuleKind::primary, true, true, {Tokens::accent, 1.0, Tokens::onAccent, std::nullopt, 0}},
        {CapsuleKind::secondary, true, true, {Tokens::text, 0.16, Tokens::text, Tokens::textSecondary, 0.6}},
        {CapsuleKind::secondary, false, true, {Tokens::text, 0.16, Tokens::text, Tokens::textSecondary, 0.6}},
        {CapsuleKind::secondary, true, false, {Tokens::text, 0.1, Tokens::text, Tokens::line, 1.0}},
        {CapsuleKind::secondary, false, false, {Tokens::text, 0.07, Tokens::text, Tokens::line, 1.0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FamilyStyle::capsule(c.kind, c.dark, c.contrast), c.look) << int(c.kind) << c.dark << c.contrast;
}

TEST(FamilyStyle, ControlsDimWhenDisabledWhetherPressedOrNot)
{
    // Disabled is decided first, so pressing a disabled control must not change its 0.45.
    EXPECT_DOUBLE_EQ(FamilyStyle::controlOpacity(false, true), 0.45);
    EXPECT_DOUBLE_EQ(FamilyStyle::controlOpacity(false, false), 0.45);
    EXPECT_DOUBLE_EQ(FamilyStyle::controlOpacity(true, true), 0.85);
    EXPECT_DOUBLE_EQ(FamilyStyle::controlOpacity(true, false), 1.0);
}

TEST(SignetMath, OneBreathSwellsAndWidensInPhaseAndTheGlossKeepsAlpha)
{
    EXPECT_DOUBLE_EQ(SignetMath::breath(0).scale, 1);
    EXPECT_DOUBLE_EQ(SignetMath::breath(0.5).scale, 1.05);
    EXPECT_DOUBLE_EQ(SignetMath::breath(0.5).glowRadius, 22);
    EXPECT_DOUBLE_EQ(SignetMath::breath(1).glowRadius, 14);
    // A phase that is not a number must fall back to the resting scale, or it would spread into
    // the drawing.
    EXPECT_DOUBLE_EQ(SignetMath::breath(std::numeric_limits<double>::quiet_NaN()).scale, 1);
    const SignetMath::Breath quarter = SignetMath::breath(0.25);
    // Each value is reduced to its share of its own range, 0.05 for the scale and 8 for the glow.
    // Equal shares prove one shared curve without fixing its shape.
    EXPECT_NEAR((quarter.scale - 1) / 0.05, (quarter.glowRadius - 14) / 8, 1e-9);
    EXPECT_TRUE(SignetMath::breathes(false));
    EXPECT_FALSE(SignetMath::breathes(true));

    const QColor half = QColor::fromRgbF(0.2f, 0.4f, 1.0f, 0.5f);
    const QColor light = SignetMath::lightTint(half);
    // Each channel moves 35 % of the way to white, so red goes from 0.2 to 0.48. The tolerance
    // absorbs QColor's 16-bit channels.
    EXPECT_NEAR(light.redF(), 0.2 + 0.8 * 0.35, 1e-3);
    EXPECT_NEAR(light.alphaF(), 0.5, 1e-3);
    const QColor deep = SignetMath::deepTint(half);
    EXPECT_NEAR(deep.blueF(), 0.7, 1e-3);
    EXPECT_NEAR(deep.alphaF(), 0.5, 1e-3);
}

} // namespace

/*
 * Pins the brand colours to exact values for the light and dark appearance. It also checks how a
 * packed onboarding number becomes a QColor, and how far the phone style reaches in a widget tree.
 * Colours are compared as text, so a failure prints both values in readable form.
 */
#include "UITestSupport.h"

#include "DodiZavudiUI/Dashboard/Brand/FamilyColors.h"
#include "DodiZavudiUI/Dashboard/Brand/PhoneStyle.h"

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using BramwickTokens::DrawingAppearance;

namespace {

// HexArgb puts alpha first and prints lowercase, so expected strings must do the same. The leading
// 26 in accentSoft is alpha 38 of 255, about 15 percent.
QString hex(const QColor& color) { return color.name(QColor::HexArgb); }

} // namespace

TEST(FamilyColorsTest, FollowTheAppearance)
{
    struct Case {
        const char* name;
        const BramwickUICore::DynamicColor& color;
        const char* light;
        const char* dark;
    };
    const Case cases[] = {
        {"accent", FamilyColors::accent(), "#ff0f766e", "#ff3ecfb2"},
        {"accentSoft", FamilyColors::accentSoft(), "#260f766e", "#263ecfb2"},
        {"onAccent", FamilyColors::onAccent(), "#ffffffff", "#ff0b0b0c"},
        {"danger", FamilyColors::danger(), "#ffdc2626", "#fff87171"},
        {"warning", FamilyColors::warning(), "#ffb45309", "#ffe8a35c"},
        {"strava", FamilyColors::strava(), "#fffc4c02", "#fffc4c02"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hex(c.color.resolved(DrawingAppearance::light)), QLatin1String(c.light)) << c.name;
        EXPECT_EQ(hex(c.color.resolved(DrawingAppearance::dark)), QLatin1String(c.dark)) << c.name;
    }
}

TEST(FamilyColorsTest, OnboardingHex_ignoresTheTopByte_andIsOpaque)
{
    // The bytes are red, green and blue from high to low: 0x63 is 99, 0xD6 is 214, 0xB4 is 180.
    const QColor accent = colorFromOnboardingHex(0x63D6B4);
    EXPECT_EQ(accent.red(), 99);
    EXPECT_EQ(accent.green(), 214);
    EXPECT_EQ(accent.blue(), 180);
    EXPECT_EQ(accent.alpha(), 255);
    EXPECT_EQ(colorFromOnboardingHex(0xFF63D6B4), accent);
    // Read as alpha, a top byte of 0x01 would give a nearly transparent colour, so equality here
    // shows the byte is dropped.
    EXPECT_EQ(colorFromOnboardingHex(0x0163D6B4), accent);
    EXPECT_EQ(OnboardingTheme::accent(), accent);
    EXPECT_EQ(hex(OnboardingTheme::window()), QStringLiteral("#ff121417"));
    // 0.62 * 255 is 158.1, rounded to alpha 158.
    EXPECT_EQ(hex(OnboardingTheme::secondary()), QColor(255, 255, 255, qRound(0.62 * 255)).name(QColor::HexArgb));
}

TEST(FamilyColorsTest, PhoneStyle_isOffUnlessAHostSetsItForItsTree)
{
    QWidget desktop;
    QWidget phone;
    QWidget phoneChild(&phone);
    // The flag is set on the parent alone; the child finds it through its ancestors, while the
    // unrelated window keeps the default of false.
    BramwickUI::Environment::install(&phone).set(phoneStyle, true);
    EXPECT_FALSE(phoneStyleOf(&desktop));
    EXPECT_TRUE(phoneStyleOf(&phoneChild));
}

/*
 * Checks the named colour tables, level colours, chart palettes, print greys and appearance
 * mapping. Most colour lookups depend on a process-wide family flag set through BW, so a test sets
 * the flag, asks BW or a palette for a DynamicColor, then resolves that for a DrawingAppearance
 * and compares the QColor. The fixture puts the flag back to false after each of its tests, and
 * tests that start without setting it rely on that. Colour and alpha are mostly compared
 * separately, because alpha needs a tolerance.
 */
#include "BramwickUICore/Colour/BW.h"
#include "BramwickUICore/Colour/BWPalette.h"
#include "BramwickUICore/Colour/ChartPalette.h"
#include "Platform/Appearance.h"

#include <gtest/gtest.h>

using namespace BramwickUICore;
using BramwickTokens::DrawingAppearance;

namespace {

class NamedColours : public ::testing::Test {
protected:
    // The family flag outlives a test, so a test that ends with it on would change the legacy
    // values the next one expects. TearDown also runs after a failed assertion, which a reset at
    // the end of a test body would not.
    void TearDown() override { BW::setFamilyAppearance(false); }
};

// Takes RRGGBB and keeps opacity apart: 0x0F766E gives red 15, green 118, blue 110. Bits above the
// red byte are masked off, so an alpha byte packed into the value would be lost without notice.
QColor rgb(quint32 value, double alpha = 1)
{
    QColor c((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    c.setAlphaF(float(alpha));
    return c;
}

TEST_F(NamedColours, FollowTheAppearanceOnlyInTheFamilyLook)
{
    struct Case {
        bool family;
        DrawingAppearance appearance;
        BWName name;
        QColor expected;
    };
    // With the flag off, teal is 3ECFB2 under light and dark alike. With it on, light,
    // high-contrast light and none share 0F766E, while both dark appearances give 3ECFB2. The rows
    // for mist and line show that opacity can change along with the colour.
    const Case cases[] = {
        {false, DrawingAppearance::light, BWName::teal, rgb(0x3ECFB2)},
        {false, DrawingAppearance::dark, BWName::teal, rgb(0x3ECFB2)},
        {true, DrawingAppearance::light, BWName::teal, rgb(0x0F766E)},
        {true, DrawingAppearance::dark, BWName::teal, rgb(0x3ECFB2)},
        {true, DrawingAppearance::highContrastDark, BWName::teal, rgb(0x3ECFB2)},
        {true, DrawingAppearance::highContrastLight, BWName::teal, rgb(0x0F766E)},
        {true, DrawingAppearance::none, BWName::teal, rgb(0x0F766E)},
        {true, DrawingAppearance::light, BWName::mist, rgb(0x5F6673)},
        {true, DrawingAppearance::dark, BWName::mist, rgb(0xD2D2DC, 0.72)},
        {true, DrawingAppearance::light, BWName::hoverFill, rgb(0x111827, 0.04)},
        {false, DrawingAppearance::light, BWName::line, rgb(0xFFFFFF, 0.12)},
        {true, DrawingAppearance::light, BWName::line, rgb(0x000000, 0.08)},
        {true, DrawingAppearance::light, BWName::tipFill, rgb(0xFFFFFF, 0.96)},
        {true, DrawingAppearance::dark, BWName::sidebarFill, rgb(0x000000, 0.16)},
        {true, DrawingAppearance::light, BWName::red, rgb(0xDC2626)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rawValue(c.name).toStdString() + (c.family ? " family " : " legacy ") +
                     std::to_string(int(c.appearance)));
        BW::setFamilyAppearance(c.family);
        // The flag has to be set before the colour is asked for, since the same name yields
        // different variants in the two looks.
        const QColor got = BW::color(c.name).resolved(c.appearance);
        // rgb() leaves alpha out, so this compares the three colour bytes exactly. Alpha goes
        // through a float and a 16-bit channel inside QColor, hence the tolerance on the next
        // check.
        EXPECT_EQ(got.rgb(), c.expected.rgb());
        EXPECT_NEAR(got.alphaF(), c.expected.alphaF(), 0.002);
    }
}

TEST_F(NamedColours, EveryNameHasALegacyAndALightEntryAndRawValuesRoundTrip)
{
    // A new name changes this count and needs an entry in both the legacy and the light table, or
    // the loop below fails. ASSERT stops here, so a wrong list is reported once.
    ASSERT_EQ(allBWNames().size(), 28);
    for (BWName name : allBWNames()) {
        EXPECT_TRUE(BWPalette::legacy().contains(name));
        EXPECT_TRUE(BWPalette::light().contains(name));
        EXPECT_EQ(bwNameFromRaw(rawValue(name)), name);
    }
    EXPECT_EQ(rawValue(BWName::legendRingFill), QStringLiteral("legendRingFill"));
    // The enumerator carries an underscore because void is a C++ keyword; the raw string does not.
    // Lookup is exact, so neither the enumerator's spelling nor a different capital finds a name.
    EXPECT_EQ(rawValue(BWName::void_), QStringLiteral("void"));
    EXPECT_EQ(bwNameFromRaw(QStringLiteral("LegendRingFill")), std::nullopt);
    EXPECT_EQ(bwNameFromRaw(QStringLiteral("void_")), std::nullopt);
}

TEST_F(NamedColours, LevelsPickGreenAmberAndRed)
{
    // The whole-number overload gives green for 0 and amber for 1; 3 and -1 both end up red, so a
    // negative level is shown as the worst one.
    EXPECT_EQ(BW::level(0), BW::green());
    EXPECT_EQ(BW::level(1), BW::amber());
    EXPECT_EQ(BW::level(3), BW::red());
    EXPECT_EQ(BW::level(-1), BW::red());
    // Both thresholds are inclusive: with limits 0.5 and 0.9, 0.89 is still amber and 0.9 is red.
    // Not a number compares false with either limit and so falls through to green.
    const std::pair<double, DynamicColor> values[] = {
        {0.49, BW::green()}, {0.5, BW::amber()}, {0.89, BW::amber()}, {0.9, BW::red()}, {qQNaN(), BW::green()}};
    for (const auto& [value, expected] : values)
        EXPECT_EQ(BW::level(value, 0.5, 0.9), expected) << value;
}

TEST_F(NamedColours, ChartPalettesWrapAnyIndexAndTheColourBlindOverridesOnlyTouchTwoEntries)
{
    // Eight entries wrap in both directions: 8 becomes 0, while -1 and -9 both become 7. A plain %
    // would leave -9 at -1 in C++, outside the list.
    EXPECT_EQ(color(ChartPalette::colourful, 8), BW::teal());
    EXPECT_EQ(color(ChartPalette::colourful, -1), BW::yellow());
    EXPECT_EQ(color(ChartPalette::colourful, -9), BW::yellow());

    BW::setFamilyAppearance(true);
    const auto safe = colors(ChartPalette::colourBlindSafe);
    ASSERT_EQ(safe.size(), 8);
    for (int i = 0; i < 8; ++i) {
        const QColor base = BWPalette::colourBlindSafeBase().at(i);
        EXPECT_EQ(safe.at(i).resolved(DrawingAppearance::dark), base) << i;
        // On a light background entries 3 and 7 are replaced by A16207 and 8A8A8A; the other six
        // keep their base colour. Dark uses the base list unchanged, which the check above
        // compares including alpha.
        const QColor expectedLight = i == 3 ? rgb(0xA16207) : i == 7 ? rgb(0x8A8A8A) : base;
        EXPECT_EQ(safe.at(i).resolved(DrawingAppearance::light).rgb(), expectedLight.rgb()) << i;
    }
    const auto grays = colors(ChartPalette::gray);
    EXPECT_EQ(grays.at(0).resolved(DrawingAppearance::light).rgb(), rgb(0x111827).rgb());
    EXPECT_NEAR(grays.at(7).resolved(DrawingAppearance::dark).alphaF(), 0.2, 0.002);
    EXPECT_EQ(chartPaletteFromRaw(QStringLiteral("colourBlindSafe")), ChartPalette::colourBlindSafe);
    EXPECT_EQ(chartPaletteFromRaw(QStringLiteral("Gray")), std::nullopt);
}

TEST_F(NamedColours, InkPageAndRadiiFollowTheLook)
{
    // In the legacy look ink is white even under the light appearance; the family look turns it to
    // 111827 there. The argument is the opacity of the ink.
    EXPECT_EQ(BW::ink(0.07).resolved(DrawingAppearance::light), rgb(0xFFFFFF, 0.07));
    EXPECT_EQ(BW::cardRadius(), 18);
    EXPECT_EQ(BW::tileRadius(), 22);
    EXPECT_EQ(BW::pageColor().resolved(DrawingAppearance::light).rgb(), rgb(0x191A23).rgb());
    BW::setFamilyAppearance(true);
    EXPECT_EQ(BW::ink(0.07).resolved(DrawingAppearance::light).rgb(), rgb(0x111827).rgb());
    EXPECT_EQ(BW::cardRadius(), 12);
    EXPECT_EQ(BW::tileRadius(), 12);
    EXPECT_EQ(BW::pageColor().resolved(DrawingAppearance::light).rgb(), rgb(0xF6F7F8).rgb());
    EXPECT_EQ(BW::pageColor().resolved(DrawingAppearance::dark).rgb(), rgb(0x191A23).rgb());
}

TEST_F(NamedColours, PrintColoursAreOpaqueGreysInBothLooks)
{
    // Print colours are plain functions returning a QColor, not a DynamicColor, so there is no
    // appearance to resolve. Taking their addresses lets one loop call all four under both flag
    // values.
    struct Case {
        const char* name;
        QColor (*colour)();
        double level;
    };
    const Case cases[] = {{"paper", BW::printPaper, 1.0},
                          {"ink", BW::printInk, 0.1},
                          {"soft", BW::printSoft, 0.42},
                          {"rule", BW::printRule, 0.85}};
    for (bool family : {false, true}) {
        BW::setFamilyAppearance(family);
        for (const Case& item : cases) {
            SCOPED_TRACE(item.name);
            const QColor colour = item.colour();
            // Equal red, green and blue make the colour a grey. The tolerance covers the rounding
            // of a level such as 0.42 to the channel's stored steps.
            for (float channel : {colour.redF(), colour.greenF(), colour.blueF()})
                EXPECT_NEAR(channel, item.level, 0.001);
            EXPECT_EQ(colour.alphaF(), 1.0f);
        }
    }
}

TEST_F(NamedColours, AppearanceStatesMapToDrawingAppearances)
{
    // The first state selects dark and the second high contrast, and together they give the four
    // appearances. The last two states stay false in these cases.
    EXPECT_EQ(drawingAppearance({false, false, false, false}), DrawingAppearance::light);
    EXPECT_EQ(drawingAppearance({true, false, false, false}), DrawingAppearance::dark);
    EXPECT_EQ(drawingAppearance({true, true, false, false}), DrawingAppearance::highContrastDark);
    EXPECT_EQ(drawingAppearance({false, true, false, false}), DrawingAppearance::highContrastLight);
}

TEST(DynamicColor, OpacityMultipliesTheOwnAlphaOfBothVariants)
{
    // The first argument is the dark variant and the second the light one. Opacity scales what is
    // there instead of replacing it: 0.05 * 2.2 = 0.11 and 0.04 * 2.2 = 0.088. A factor above 1 is
    // allowed.
    const DynamicColor c = DynamicColor::following(rgb(0xFFFFFF, 0.05), rgb(0x111827, 0.04)).opacity(2.2);
    EXPECT_NEAR(c.resolved(DrawingAppearance::dark).alphaF(), 0.11, 0.003);
    EXPECT_NEAR(c.resolved(DrawingAppearance::light).alphaF(), 0.088, 0.003);
}

} // namespace

/*
 * Checks the colours that tinted surfaces define for themselves, looked up by surface and variable
 * name, and how a surface is read from text. Light and dark have no palette, so a lookup for them
 * gives nothing.
 */
#include "DodiZavudiKit/Layout/SurfacePalettes.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;

TEST(SurfacePalettesTest, ColoursByTintedSurface)
{
    EXPECT_EQ(SurfacePalettes::color(SurfaceChoice::light, u"--hd-bg"_s), std::nullopt);
    EXPECT_EQ(SurfacePalettes::color(SurfaceChoice::dark, u"--hd-bg"_s), std::nullopt);
    const std::optional<HexColor> bg = SurfacePalettes::color(SurfaceChoice::neutral, u"--hd-bg"_s);
    ASSERT_TRUE(bg);
    // The channels are stored as fractions of 1, so the byte 0x1c becomes 28 / 255.
    EXPECT_EQ(*bg, HexColor(0x1c / 255.0, 0x1d / 255.0, 0x21 / 255.0, 1));
    const std::optional<HexColor> border = SurfacePalettes::color(SurfaceChoice::graphite, u"--hd-border"_s);
    ASSERT_TRUE(border);
    EXPECT_EQ(*border, HexColor(1, 228 / 255.0, 200 / 255.0, 0.12));
    EXPECT_EQ(SurfacePalettes::color(SurfaceChoice::clear, u"--hd-line"_s),
              SurfacePalettes::color(SurfaceChoice::clear, u"--hd-border"_s));
    // Names must match exactly, including their case and the two leading dashes.
    EXPECT_EQ(SurfacePalettes::color(SurfaceChoice::clear, u"--HD-BG"_s), std::nullopt);
    EXPECT_EQ(SurfacePalettes::color(SurfaceChoice::clear, u"hd-bg"_s), std::nullopt);
    // Goes through the whole table, so a palette with a missing variable or an unreadable colour
    // fails here under its own name.
    for (const auto& [surface, variables] : SurfacePalettes::table().asKeyValueRange()) {
        EXPECT_EQ(variables.size(), 12) << surface.toStdString();
        for (const QString& text : variables)
            EXPECT_TRUE(HexColor::parse(text)) << text.toStdString();
    }

    EXPECT_FALSE(hasPalette(SurfaceChoice::light));
    EXPECT_FALSE(hasPalette(SurfaceChoice::dark));
    EXPECT_TRUE(hasPalette(SurfaceChoice::neutral));
    EXPECT_TRUE(hasPalette(SurfaceChoice::graphite));
    EXPECT_TRUE(hasPalette(SurfaceChoice::clear));
    // Surface names are case-sensitive: "Graphite" falls back to dark here, while the strict
    // reader in the last check reports no match.
    EXPECT_EQ(surfaceChoiceOrDark(u"Graphite"_s), SurfaceChoice::dark);
    EXPECT_EQ(surfaceChoiceOrDark(u""_s), SurfaceChoice::dark);
    EXPECT_EQ(surfaceChoiceOrDark(u"clear"_s), SurfaceChoice::clear);
    EXPECT_EQ(fromRaw<SurfaceChoice>(u"Graphite"_s), std::nullopt);
}

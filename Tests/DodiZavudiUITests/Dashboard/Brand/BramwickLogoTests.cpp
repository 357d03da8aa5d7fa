/*
 * Checks where the logo places its square tile, how corner and stroke scale with it, and that its
 * blue is the same in light and dark.
 */
#include "UITestSupport.h"

#include "BramwickUICore/Geometry/LogoGeometry.h"
#include "DodiZavudiUI/Dashboard/Brand/BramwickLogo.h"

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using BramwickUICore::LogoGeometry;

class BramwickLogoTest : public UITest::DashboardFixture {};

TEST_F(BramwickLogoTest, SquareCentredInTheOffer_withFixedColours)
{
    BramwickLogo logo;
    logo.resize(120, 80);
    // The side is the smaller extent, 80, and (120 - 80) / 2 = 20 remains on the left.
    EXPECT_EQ(logo.tileRect(), QRectF(20, 0, 80, 80));
    EXPECT_DOUBLE_EQ(LogoGeometry::cornerRadius(80), 20);
    // The stroke is 0.075 of the side, so half the side gives half the width.
    EXPECT_DOUBLE_EQ(LogoGeometry::lineWidth(80), 6);
    EXPECT_DOUBLE_EQ(LogoGeometry::lineWidth(40), 3);
    for (const bool dark : {false, true}) {
        pin({.dark = dark});
        const QImage image = logo.grab().toImage();
        // The tile's edge away from the stroke is the blue; the sides outside the square stay empty.
        EXPECT_EQ(image.pixelColor(60, 3).name(), QStringLiteral("#2f45e6"));
        EXPECT_NE(image.pixelColor(5, 40).name(), QStringLiteral("#2f45e6"));
    }
}

#include "BramwickUICore/Colour/ColorConstructors.h"

#include <gtest/gtest.h>

using namespace BramwickUICore;

namespace {

TEST(HexColourString, ReadsSixDigitsWithOrWithoutHashInAnyCase)
{
    const QColor expected(0x3E, 0xCF, 0xB2);
    for (const char* text : {"3ECFB2", "#3ecfb2", "#3EcFb2", "3ecfb2"})
        EXPECT_EQ(colorHexString(QString::fromLatin1(text)), expected) << text;
}

// Eight digits are RRGGBBAA, as in every other colour string of the system; reading them as GGBBAA
// (the bits above the blue byte dropped) would turn a half-transparent red into an opaque blue.
TEST(HexColourString, ReadsEightDigitsAsRedGreenBlueAlpha)
{
    const QColor halfRed = colorHexString(QStringLiteral("ff000080"));
    EXPECT_EQ(halfRed.rgb(), QColor(0xFF, 0, 0).rgb());
    EXPECT_NEAR(halfRed.alphaF(), 0x80 / 255.0, 0.002);
    EXPECT_EQ(colorHexString(QStringLiteral("#3ECFB2FF")), QColor(0x3E, 0xCF, 0xB2));
}

TEST(HexColourString, AnythingUnparsableIsOpaqueBlack)
{
    for (const char* text : {"", "#", "12345g", "#ff00zz", "123456789", "0x123456", " 123456", "+12345", "ff 00 00"})
        EXPECT_EQ(colorHexString(QString::fromLatin1(text)), QColor(0, 0, 0)) << '"' << text << '"';
}

TEST(HexColourString, ShortValuesAreTheLowBytes)
{
    EXPECT_EQ(colorHexString(QStringLiteral("ff")), QColor(0, 0, 0xFF));
    EXPECT_EQ(colorHexString(QStringLiteral("#1ff0000")), QColor(0xFF, 0, 0));
}

TEST(ColourConstructors, HexAndComponentsAreSRGBAtTheirOpacity)
{
    QColor expected(0x11, 0x18, 0x27);
    expected.setAlphaF(0.5f);
    EXPECT_EQ(colorHex(0x111827, 0.5), expected);
    EXPECT_EQ(colorRGBA(0x11, 0x18, 0x27, 0.5), expected);
    EXPECT_EQ(colorHex(0xFF111827), QColor(0x11, 0x18, 0x27));
}

} // namespace

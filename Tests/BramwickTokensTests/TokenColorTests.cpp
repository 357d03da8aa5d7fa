/*
 * Pins down the colour tokens and the family app list. A token holds two RGBA words, light and
 * dark, and the first tests check how a word splits into channel fractions, how both words share
 * one 64-bit value and how an appearance selects between them. The remaining tests compare the app
 * list, the signature table and the daylight phases with literals repeated here, so a palette
 * change has to be made in both places.
 */
#include "BramwickTokens/FamilyTokens.h"

#include <gtest/gtest.h>

using namespace BramwickTokens;

namespace {

struct UnpackCase {
    const char* name;
    TokenColor token;
    bool dark;
    TokenColor::Components expected;
};

TEST(TokenColor, UnpacksRedGreenBlueAlphaWithAlphaInTheLowByte)
{
    // Channels are fractions of 255 and alpha is the lowest byte: 0x14 is 20, so a line token has
    // an alpha of 20 / 255, about 0.078, while 0xFF gives exactly 1.
    const UnpackCase cases[] = {
        {"line light", FamilyTokens::line, false, {0, 0, 0, 0x14 / 255.0}},
        {"line dark", FamilyTokens::line, true, {1, 1, 1, 0x14 / 255.0}},
        {"surface light", FamilyTokens::surface, false, {0xF6 / 255.0, 0xF7 / 255.0, 0xF8 / 255.0, 1}},
        {"surface dark", FamilyTokens::surface, true, {0x12 / 255.0, 0x12 / 255.0, 0x12 / 255.0, 1}},
        {"accentSoft dark", FamilyTokens::accentSoft, true, {0x3E / 255.0, 0xCF / 255.0, 0xB2 / 255.0, 0x26 / 255.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.token.value(c.dark), c.expected);
    }
}

TEST(TokenColor, PacksLightIntoTheLowHalfOfOneWord)
{
    // The dark word F4F4F5FF sits in the upper 32 bits and the light word 111827FF in the lower
    // 32. Swapping the halves would exchange the two appearances for whoever reads the packed
    // value.
    EXPECT_EQ(FamilyTokens::text.packed(), 0xF4F4F5FF'111827FFull);
    EXPECT_EQ(TokenColor::unpacked(FamilyTokens::text.packed()), FamilyTokens::text);
    // The words are positional, light first, so the same two values in reverse order must not
    // compare equal.
    EXPECT_NE(FamilyTokens::text, (TokenColor{FamilyTokens::text.dark, FamilyTokens::text.light}));
}

TEST(TokenColor, FixedAndFollowingColoursPickTheWordByAppearance)
{
    EXPECT_EQ(FamilyTokens::surface.color(ColorScheme::dark), QColor(0x12, 0x12, 0x12));
    EXPECT_EQ(FamilyTokens::surface.color(ColorScheme::light), QColor(0xF6, 0xF7, 0xF8));
    // High contrast shares the word of its plain counterpart, and `none` falls back to the light
    // word.
    const std::pair<DrawingAppearance, QColor> cases[] = {
        {DrawingAppearance::dark, QColor(0xF4, 0xF4, 0xF5)},
        {DrawingAppearance::highContrastDark, QColor(0xF4, 0xF4, 0xF5)},
        {DrawingAppearance::light, QColor(0x11, 0x18, 0x27)},
        {DrawingAppearance::highContrastLight, QColor(0x11, 0x18, 0x27)},
        {DrawingAppearance::none, QColor(0x11, 0x18, 0x27)},
    };
    for (const auto& [appearance, expected] : cases)
        EXPECT_EQ(FamilyTokens::text.resolved(appearance), expected) << int(appearance);
}

TEST(FamilyApp, RawValuesMatchExactlyAndCaseSensitively)
{
    EXPECT_EQ(familyAppFromRaw(QStringLiteral("dodiZavudi")), FamilyApp::dodiZavudi);
    for (const char* wrong : {"DodiZavudi", "dodizavudi", ""})
        EXPECT_EQ(familyAppFromRaw(QString::fromLatin1(wrong)), std::nullopt) << wrong;
    // Stops the test on a wrong count, so `first()` and `last()` are not called on an empty list.
    ASSERT_EQ(allFamilyApps().size(), 11);
    EXPECT_EQ(allFamilyApps().first(), FamilyApp::lumoChat);
    EXPECT_EQ(allFamilyApps().last(), FamilyApp::parlow);
    for (FamilyApp app : allFamilyApps())
        EXPECT_EQ(familyAppFromRaw(rawValue(app)), app);
}

TEST(FamilyTokens, SignatureTableAgreesWithTheNamedMembers)
{
    using namespace FamilyTokens;
    // Written out by hand instead of being looped from `allFamilyApps()`, so an app added there
    // needs its own pair here to be compared.
    const std::pair<FamilyApp, TokenColor> members[] = {
        {FamilyApp::lumoChat, Signature::lumoChat},   {FamilyApp::dodiZavudi, Signature::dodiZavudi},
        {FamilyApp::backTrail, Signature::backTrail}, {FamilyApp::fennow, Signature::fennow},
        {FamilyApp::ledra, Signature::ledra},         {FamilyApp::horalind, Signature::horalind},
        {FamilyApp::fragmo, Signature::fragmo},       {FamilyApp::glimra, Signature::glimra},
        {FamilyApp::ranke, Signature::ranke},         {FamilyApp::steerhold, Signature::steerhold},
        {FamilyApp::parlow, Signature::parlow},
    };
    for (const auto& [app, token] : members)
        EXPECT_EQ(signature(app), token) << rawValue(app).toStdString();
    EXPECT_EQ(signature(FamilyApp::glimra), (TokenColor{0x4F7DB4FF, 0x74AEF5FF}));
}

TEST(FamilyTokens, DaylightPhasesAscendAndKeepTheirSkies)
{
    QList<double> hours;
    for (const auto& phase : FamilyTokens::Daylight::all())
        hours.append(phase.fromHour);
    // The whole list is compared, which fixes the order of the phases as well as their starting
    // hours.
    EXPECT_EQ(hours, (QList<double>{5, 11, 17, 21}));
    EXPECT_EQ(FamilyTokens::Daylight::night().name, QStringLiteral("night"));
    EXPECT_EQ(FamilyTokens::Daylight::morning().sky1Color(), QColor(0xFD, 0xBA, 0x74));
}

} // namespace

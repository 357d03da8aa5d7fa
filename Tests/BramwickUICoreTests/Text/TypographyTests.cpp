/*
 * Checks font arithmetic, the cache of natural line heights and the record of system fonts asked
 * for. A CSS-like font turns its line height into extra spacing once it knows the font's natural
 * height, and the cache supplies such heights, measuring each size and kind once. The cache tests
 * use their own measuring function, while the last tests go through shared, process-wide entry
 * points.
 */
#include "BramwickUICore/Text/CSSFont.h"
#include "BramwickUICore/Text/FontsAsked.h"
#include "BramwickUICore/Text/NaturalLineHeights.h"

#include <gtest/gtest.h>

using namespace BramwickUICore;

namespace {

TEST(CSSFont, ExtraLineSpacingFillsTheLineBoxAndIsNeverNegative)
{
    struct Case {
        qreal size, lineHeight, natural, spacing;
    };
    // The spacing is size * line height - natural height: 13 * 1.5 - 16 = 3.5. With a line height
    // of 1.0 that would be -3, so it stops at 0.
    const Case cases[] = {
        {13, 1.5, 16, 3.5},
        {13, 1.0, 16, 0},
        {26, 1.2, 31.2, 0},
        {12.5, 1.5, 15, 3.75},
    };
    for (const Case& c : cases) {
        const CSSFont css{c.size, QFont::Normal, c.lineHeight};
        EXPECT_DOUBLE_EQ(css.lineSpacing(c.natural), c.spacing) << c.size << ' ' << c.lineHeight;
        // Half the extra spacing goes to each side, which centres the text in its line box.
        EXPECT_DOUBLE_EQ(css.padding(c.natural), c.spacing / 2);
    }
    // Tracking is given relative to the size: -0.02 * 20 = -0.4 points.
    EXPECT_DOUBLE_EQ((CSSFont{20, QFont::DemiBold, 1.5, -0.02}).trackingPoints(), -0.4);
}

TEST(CSSFont, MonoWinsOverRounded)
{
    EXPECT_EQ((CSSFont{13, QFont::Normal, 1.5, 0, true, false, true}).design(), FontDesign::monospaced);
    EXPECT_EQ((CSSFont{13, QFont::Normal, 1.5, 0, false, false, true}).design(), FontDesign::rounded);
    EXPECT_EQ((CSSFont{13}).design(), FontDesign::standard);
}

TEST(NaturalLineHeights, MeasuresOncePerSizeAndKind)
{
    QList<std::pair<qreal, bool>> measured;
    NaturalLineHeights heights([&](qreal size, bool mono) {
        // Logs each real measurement, so a value served from the cache leaves no entry.
        measured.append({size, mono});
        return size + (mono ? 4 : 3);
    });
    EXPECT_EQ(heights.value(13, false), 16);
    EXPECT_EQ(heights.value(13, false), 16);
    EXPECT_EQ(heights.value(13, true), 17);
    EXPECT_EQ(heights.value(12.5, false), 15.5);
    // Four requests leave three entries, because the repeated 13 was not measured again.
    EXPECT_EQ(measured, (QList<std::pair<qreal, bool>>{{13, false}, {13, true}, {12.5, false}}));
    EXPECT_EQ(heights.cachedCount(), 3);
}

TEST(NaturalLineHeights, KeysCarryTheSizeWithADecimalPointAndTheKind)
{
    // A whole size still carries its decimal, so keys have one form for all sizes.
    EXPECT_EQ(NaturalLineHeights::key(13, false), QStringLiteral("13.0-false"));
    EXPECT_EQ(NaturalLineHeights::key(12.5, true), QStringLiteral("12.5-true"));
    EXPECT_EQ(NaturalLineHeights::key(12.8, false), QStringLiteral("12.8-false"));
}

TEST(NaturalLineHeights, TheSharedMeasureReadsTheKitFont)
{
    const qreal natural = NaturalLineHeights::shared().value(13, false);
    // Real metrics depend on the installed font, so only a plausible range is checked: between one
    // and two times the size.
    EXPECT_GT(natural, 13);
    EXPECT_LT(natural, 26);
}

// Each size, weight and design the system font is made for is noted once, in the order first asked, and
// none while noting is held off.
TEST(FontsAsked, NotesEachFontOnceInTheOrderFirstAsked)
{
    const FontAsked first{17.25, QFont::Black, FontDesign::standard};
    const FontAsked second{17.25, QFont::Thin, FontDesign::monospaced};
    for (int i = 0; i < 3; ++i) {
        systemFont(first.size, first.weight, first.design);
        systemFont(second.size, second.weight, second.design);
    }
    const FontAsked unnoted{17.25, QFont::ExtraLight, FontDesign::rounded};
    {
        // Noting stays off as long as this object lives. The inner block ends it before the list
        // is read.
        const FontsNotNoted warming;
        systemFont(unnoted.size, unnoted.weight, unnoted.design);
    }
    // The list may also hold fonts asked for elsewhere in the process, so the checks look for
    // these fonts instead of comparing the whole list.
    const QList<FontAsked> asked = fontsAsked();
    EXPECT_EQ(asked.count(first), 1);
    EXPECT_EQ(asked.count(second), 1);
    // indexOf gives -1 for a missing font, which would pass here; the two counts above rule that
    // out.
    EXPECT_LT(asked.indexOf(first), asked.indexOf(second));
    EXPECT_FALSE(asked.contains(unnoted));
}

} // namespace

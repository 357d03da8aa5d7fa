/*
 * Checks the contrast arithmetic behind the focus ring: the ratio of two colours, painting a
 * translucent colour over an opaque one, and choosing a ring colour from a preferred colour and
 * its surroundings. The chosen colour is tested by its lowest ratio against the surroundings, so
 * one weak neighbour is enough to fail. The result must also be opaque, even when the preferred
 * colour is not.
 */
#include "BramwickUICore/Colour/FocusRingContrast.h"

#include <gtest/gtest.h>

using BramwickUICore::FocusRingContrast;

namespace {

TEST(FocusRingContrast, RatioFollowsTheRelativeLuminanceFormula)
{
    // White and black have luminances 1 and 0, so the ratio is (1 + 0.05) / (0 + 0.05) = 21, in
    // either order.
    EXPECT_NEAR(FocusRingContrast::ratio(Qt::black, Qt::white), 21, 1e-6);
    EXPECT_NEAR(FocusRingContrast::ratio(Qt::white, Qt::black), 21, 1e-6);
    EXPECT_NEAR(FocusRingContrast::ratio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(FocusRingContrast::ratio(QColor(0x3E, 0xCF, 0xB2), QColor(0x3E, 0xCF, 0xB2)), 1, 1e-6);
}

TEST(FocusRingContrast, CompositePaintsTheTranslucentColourOverTheOpaqueOne)
{
    const QColor half = FocusRingContrast::composite(QColor(255, 255, 255, 128), Qt::black);
    EXPECT_NEAR(half.redF(), 128 / 255.0, 0.01);
    EXPECT_EQ(half.alpha(), 255);
    EXPECT_EQ(FocusRingContrast::composite(QColor(10, 20, 30), Qt::white), QColor(10, 20, 30));
}

// A preferred colour that already stands out is kept; a faint one is moved until it clears 3:1
// against every surrounding, keeping its tone rather than jumping to black or white.
TEST(FocusRingContrast, RingColourReachesTheMinimumAgainstEverySurrounding)
{
    struct Case {
        const char* name;
        QColor preferred;
        QList<QColor> surroundings;
    };
    const QColor darkPage(0x12, 0x12, 0x12), darkCard(0x1A, 0x1A, 0x1C), lightPage(0xF6, 0xF7, 0xF8);
    // The accent on its own fill starts at a ratio of 1 and has to move. The grey starts at about
    // 3.9 against white and 5.3 against black, so it already passes both.
    const Case cases[] = {
        {"faint white on dark", QColor(255, 255, 255, 71), {darkCard, darkPage}},
        {"faint black on light", QColor(0, 0, 0, 71), {Qt::white, lightPage}},
        {"accent on its own fill", QColor(0x3E, 0xCF, 0xB2), {QColor(0x3E, 0xCF, 0xB2)}},
        {"grey between white and black", QColor(0x80, 0x80, 0x80), {Qt::white, Qt::black}},
        {"mid green on a dark window", QColor(0x3E, 0xCF, 0xB2), {QColor(0x3E, 0xCF, 0xB2), QColor(0x0B, 0x0B, 0x0C)}},
    };
    for (const Case& item : cases) {
        const QColor ring = FocusRingContrast::ringColor(item.preferred, item.surroundings);
        EXPECT_GE(FocusRingContrast::lowest(ring, item.surroundings), FocusRingContrast::minimum) << item.name;
        EXPECT_EQ(ring.alpha(), 255) << item.name;
    }
    const QColor accent(0x0F, 0x76, 0x6E);
    // This accent has about 5.5:1 against white, so it comes back unchanged.
    EXPECT_EQ(FocusRingContrast::ringColor(accent, {Qt::white, lightPage}), accent);
    // Over darkCard this white is about grey 90, roughly 2.5:1, so a modest lift is enough.
    const QColor liftedFaint = FocusRingContrast::ringColor(QColor(255, 255, 255, 71), {darkCard, darkPage});
    EXPECT_LT(liftedFaint.lightness(), 255) << "the smallest change that is enough";
}

} // namespace

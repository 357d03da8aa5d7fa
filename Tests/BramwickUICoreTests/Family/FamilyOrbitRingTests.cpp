/*
 * Checks a second orbit layout with fixed distances: planets places one anchor per app around the
 * origin, extent measures the room they need, and scale fits that extent into a given size. The
 * attention list decides the number of planets as well as their ring. All three are plain
 * calculations, with y pointing down.
 */
#include "BramwickUICore/Family/FamilyOrbitRing.h"

#include <gtest/gtest.h>

using namespace BramwickUICore;
namespace Ring = BramwickUICore::FamilyOrbitRing;

namespace {

void expectAnchors(const QList<Ring::Planet>& planets, const QList<Ring::Planet>& expected)
{
    ASSERT_EQ(planets.size(), expected.size());
    for (qsizetype i = 0; i < planets.size(); ++i) {
        EXPECT_NEAR(planets[i].anchor.x(), expected[i].anchor.x(), 1e-9) << i;
        EXPECT_NEAR(planets[i].anchor.y(), expected[i].anchor.y(), 1e-9) << i;
        EXPECT_EQ(planets[i].small, expected[i].small) << i;
    }
}

TEST(FamilyOrbitRing, PlanetsFollowClockwiseFromTheTop)
{
    using A = FamilyOrbitArrangement;
    struct Case {
        const char* name;
        QList<bool> attention;
        A arrangement;
        QList<Ring::Planet> planets;
    };
    // In a circle all planets are 165 out and none is small, whatever their flags. With attention
    // inside, flagged planets move to 128 and the others to 205 and become small. Half a step of a
    // two-planet outer ring is 90 degrees, which puts them right and left.
    const Case cases[] = {
        {"none", {}, A::circle, {}},
        {"one", {false}, A::circle, {{{0, -165}, false}}},
        {"four",
         {false, true, false, false},
         A::circle,
         {{{0, -165}, false}, {{165, 0}, false}, {{0, 165}, false}, {{-165, 0}, false}}},
        {"attention inside, outer turned half a step",
         {true, false, false},
         A::attentionInside,
         {{{0, -128}, false}, {{205, 0}, true}, {{-205, 0}, true}}},
        {"order follows the flags",
         {false, true, false, true},
         A::attentionInside,
         {{{205, 0}, true}, {{0, -128}, false}, {{-205, 0}, true}, {{0, 128}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectAnchors(Ring::planets(c.attention, c.arrangement), c.planets);
    }
}

TEST(FamilyOrbitRing, InnerRingWidensBeyondSixAttentionApps)
{
    // Six flagged planets still fit at 128; the seventh moves the whole inner ring out to 165.
    const QList<Ring::Planet> six = Ring::planets(QList<bool>(6, true), FamilyOrbitArrangement::attentionInside);
    const QList<Ring::Planet> seven = Ring::planets(QList<bool>(7, true), FamilyOrbitArrangement::attentionInside);
    EXPECT_NEAR(six[0].anchor.y(), -128, 1e-9);
    EXPECT_NEAR(seven[0].anchor.y(), -165, 1e-9);
}

TEST(FamilyOrbitRing, PlanetBoxesAndExtent)
{
    // A normal planet reaches 46 above its anchor and 54 below, with the orb's centre 26 above; a
    // small one is 56 high in all, with its orb 22 above.
    const Ring::Planet normal{{10, 100}, false};
    EXPECT_EQ(normal.top(), 54);
    EXPECT_EQ(normal.orbCenter(), QPointF(10, 74));
    EXPECT_EQ(normal.bottom() - normal.top(), 100);
    const Ring::Planet small{{10, 100}, true};
    EXPECT_EQ(small.orbCenter(), QPointF(10, 78));
    EXPECT_EQ(small.bottom() - small.top(), 56);

    // Without planets the extent falls back to 230 by 150, so it is never zero and can be divided
    // by.
    EXPECT_EQ(Ring::extent({}, FamilyOrbitArrangement::circle), QSizeF(230, 150));
    // One planet on top: 165 + 46 above; the minimum half-width holds.
    EXPECT_EQ(Ring::extent({false}, FamilyOrbitArrangement::circle), QSizeF(230, 2 * 211));
    // Four: left and right planets reach 165 + 59, the bottom one 165 + 54.
    EXPECT_EQ(Ring::extent(QList<bool>(4, false), FamilyOrbitArrangement::circle), QSizeF(2 * 224, 2 * 219));
}

TEST(FamilyOrbitRing, ScaleShrinksToFitButNeverEnlarges)
{
    struct Case {
        QSizeF size;
        QSizeF extent;
        double scale;
    };
    // The padding of 16 comes off both sides: (232 - 32) / 400 = 0.5 for the width and (182 - 32)
    // / 300 = 0.5 for the height, and the smaller ratio wins. A size of 20 leaves less than
    // nothing and is held at 0.1, and an extent with zero width gives 1.
    const Case cases[] = {
        {{500, 500}, {0, 100}, 1},      {{1000, 1000}, {400, 300}, 1},  {{20, 20}, {400, 300}, 0.1},
        {{232, 1000}, {400, 300}, 0.5}, {{1000, 182}, {400, 300}, 0.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Ring::scale(c.size, c.extent, 16), c.scale);
}

} // namespace

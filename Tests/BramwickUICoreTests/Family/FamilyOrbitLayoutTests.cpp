/*
 * Checks the placing of app spheres and their captions around a central hub. positions gives unit
 * vectors, scales gives relative sizes, and items combines them with a ring radius and hub radius,
 * searching for caption widths, line counts and sides that do not collide. Some tests check the
 * promises of that search, others pin exact results, so a change to the search can pass the first
 * kind and still fail the second. Coordinates have the hub at the origin and y pointing down.
 */
#include "BramwickUICore/Family/FamilyOrbitLayout.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace BramwickUICore;
namespace Orbit = BramwickUICore::FamilyOrbitLayout;
using A = FamilyOrbitArrangement;

namespace {

void expectPoints(const QList<QPointF>& actual, const QList<QPointF>& expected)
{
    // The size check must be an ASSERT, since the loop would otherwise index past the shorter
    // list. It leaves this helper only; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x(), expected[i].x(), 1e-9) << i;
        EXPECT_NEAR(actual[i].y(), expected[i].y(), 1e-9) << i;
    }
}

// What the search promises: nothing overlaps the hub or another item, everything stays in its square.
void expectClear(const QList<Orbit::Item>& items, double radius, double centerRadius)
{
    // The margin of 46 around the ring gives the square its size: radius 144 makes a half-width of
    // 190. This is the inverse of ringRadius, where 380 / 2 - 46 = 144.
    const double half = radius + 46;
    const QRectF bounds(-half, -half, 2 * half, 2 * half);
    for (qsizetype i = 0; i < items.size(); ++i) {
        EXPECT_TRUE(Orbit::separated(items[i].parts(), Orbit::hubParts(centerRadius), 2)) << i;
        EXPECT_TRUE(bounds.contains(items[i].frame)) << i;
        // Each pair is tested in both orders, because separated treats its two lists as separate
        // arguments.
        for (qsizetype j = 0; j < items.size(); ++j) {
            if (i != j) {
                EXPECT_TRUE(Orbit::separated(items[i].parts(), items[j].parts(), 2)) << i << " meets " << j;
            }
        }
    }
}

TEST(FamilyOrbitLayout, PositionsAreUnitVectorsClockwiseFromTheTop)
{
    const double h = std::sqrt(0.5);
    expectPoints(Orbit::positions(0, A::circle, {}), {});
    // The two trailing numbers turn the outer and inner rings, and a plain circle ignores them:
    // the first app stays on top.
    expectPoints(Orbit::positions(4, A::circle, {}, 0.5, 0.5), {{0, -1}, {1, 0}, {0, 1}, {-1, 0}});
    // Flags beyond the list count as no attention.
    expectPoints(Orbit::positions(4, A::attentionInside, {true, false, true}),
                 {{0, -0.55}, {0, -1}, {0, 0.55}, {0, 1}});
    // Turns are measured in steps of the ring they apply to. The two outer apps are 180 degrees
    // apart, so 0.25 turns them by 45; the single inner app has a step of 360, so 0.5 takes it to
    // the bottom at 0.55 of the radius.
    expectPoints(Orbit::positions(3, A::attentionInside, {true, false, false}, 0.25, 0.5),
                 {{0, 0.55}, {h, -h}, {-h, h}});
}

TEST(FamilyOrbitLayout, ScalesShrinkOnlyTheRestInsideArrangement)
{
    EXPECT_EQ(Orbit::scales(0, A::circle, {}), QList<double>{});
    EXPECT_EQ(Orbit::scales(3, A::circle, {true}), (QList<double>{1, 1, 1}));
    // One flag for three apps: the missing flags count as no attention, so the last two shrink to
    // 0.7. In a circle the flags change nothing.
    EXPECT_EQ(Orbit::scales(3, A::attentionInside, {true}), (QList<double>{1, 0.7, 0.7}));
}

TEST(FamilyOrbitLayout, SmallRules)
{
    EXPECT_EQ(Orbit::captionHeight(0), 14);
    EXPECT_EQ(Orbit::captionHeight(2), 28);
    // Half of 80 is less than the margin of 46, so the radius stops at 0 instead of going
    // negative.
    EXPECT_EQ(Orbit::ringRadius(80), 0);
    EXPECT_EQ(Orbit::ringRadius(380), 144);
    // A one-line attention caption is readable from a width of 126, a two-line one from 72; both
    // limits are inclusive.
    EXPECT_FALSE(Orbit::attentionReadable(Orbit::Item::make({}, 34, 125, 1, true, true)));
    EXPECT_TRUE(Orbit::attentionReadable(Orbit::Item::make({}, 34, 126, 1, true, true)));
    EXPECT_TRUE(Orbit::attentionReadable(Orbit::Item::make({}, 34, 72, 2, true, true)));
    EXPECT_FALSE(Orbit::attentionReadable(Orbit::Item::make({}, 34, 71, 2, true, true)));
    // The hub's caption is 56 wide, 14 high and 3 below the circle. With radius 10 the caption
    // sets the width and the height is 10 + 10 + 3 + 14 = 37; with radius 40 the circle is the
    // wider part. hubParts keeps the two apart, so the corners beside the caption stay usable.
    EXPECT_EQ(Orbit::hubFrame(10), QRectF(-28, -10, 56, 37));
    EXPECT_EQ(Orbit::hubFrame(40), QRectF(-40, -40, 80, 97));
    EXPECT_EQ(Orbit::hubParts(40), (QList<QRectF>{{-40, -40, 80, 80}, {-28, 43, 56, 14}}));
}

TEST(FamilyOrbitLayout, SeparatedKeepsTheGapAndAcceptsAnEmptyFirstList)
{
    // The box ends at x = 10: a neighbour at 13 leaves 3, enough for a gap of 2, while one at 11
    // leaves 1. In the last check one overlapping part is enough to fail, even though the first
    // part is far away.
    const QList<QRectF> box{{0, 0, 10, 10}};
    EXPECT_TRUE(Orbit::separated({}, box, 2));
    EXPECT_TRUE(Orbit::separated(box, {{13, 0, 5, 5}}, 2));
    EXPECT_FALSE(Orbit::separated(box, {{11, 0, 5, 5}}, 2));
    EXPECT_FALSE(Orbit::separated({{20, 20, 1, 1}, {5, 5, 1, 1}}, box, 0));
}

TEST(FamilyOrbitLayout, ItemFramesJoinSphereAndCaption)
{
    // The sphere spans y 33 to 67, the caption begins 3 lower at 70 and ends at 84, so the joined
    // frame is 51 high.
    const Orbit::Item below = Orbit::Item::make({100, 50}, 34, 88, 1, true, false);
    EXPECT_EQ(below.sphereFrame(), QRectF(83, 33, 34, 34));
    EXPECT_EQ(below.captionFrame(), QRectF(56, 70, 88, 14));
    EXPECT_EQ(below.frame, QRectF(56, 33, 88, 51));
    // The caption sits 3 above the sphere's top at 38, so its bottom is 35. It is narrower than
    // the sphere here, which then sets the frame's width.
    Orbit::Item above = Orbit::Item::make({100, 50}, 24, 20, 1, false, false);
    EXPECT_EQ(above.captionFrame(), QRectF(90, 21, 20, 14));
    EXPECT_EQ(above.frame, QRectF(88, 21, 24, 41));
    // A caption above grows upwards: its bottom stays at 35 and the second line moves its top from
    // 21 to 7. The frame has to be updated with it, since overlap and bounds checks read it.
    above.setCaption(72, 2);
    EXPECT_EQ(above.captionFrame(), QRectF(64, 7, 72, 28));
    EXPECT_EQ(above.frame, QRectF(64, 7, 72, 55));
}

TEST(FamilyOrbitLayout, ItemsWithoutAppsOrRoomTakeTheFallback)
{
    EXPECT_TRUE(Orbit::items(0, A::circle, {}, 144, 35).isEmpty());
    // A centre wider than the ring blocks every candidate.
    const QList<Orbit::Item> fallback = Orbit::items(4, A::attentionInside, {true}, 144, 200);
    ASSERT_EQ(fallback.size(), 4);
    const QList<QPointF> base = Orbit::positions(4, A::attentionInside, {true});
    for (qsizetype i = 0; i < fallback.size(); ++i) {
        EXPECT_EQ(fallback[i].captionWidth, 56);
        EXPECT_EQ(fallback[i].captionLines, 1);
        EXPECT_EQ(fallback[i].frame.width(), 56);
        EXPECT_EQ(fallback[i].center, base[i] * 144);
        // The slack of half a point keeps an app level with the hub on the below side when
        // rounding leaves its y slightly negative.
        EXPECT_EQ(fallback[i].captionBelow, 144 * base[i].y() >= -0.5);
        EXPECT_EQ(fallback[i].sphere, i == 0 ? 34 : 24);
        EXPECT_EQ(fallback[i].attention, i == 0);
    }
}

TEST(FamilyOrbitLayout, ItemsAreClearAndAttentionCaptionsReadable)
{
    struct Case {
        const char* name;
        int count;
        A arrangement;
        QList<bool> attention;
    };
    // The nine-app case gives eight flags, so the last app counts as not wanting attention. Counts
    // and ring arrangements vary while radius and hub stay fixed.
    const Case cases[] = {
        {"three in a circle", 3, A::circle, {}},
        {"five, two wanting attention", 5, A::attentionInside, {true, false, true, false, false}},
        {"nine, three wanting attention", 9, A::attentionInside, {false, true, false, false, true, false, false, true}},
        {"nine in a circle", 9, A::circle, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<Orbit::Item> items = Orbit::items(c.count, c.arrangement, c.attention, 144, 35);
        ASSERT_EQ(items.size(), c.count);
        expectClear(items, 144, 35);
        for (const Orbit::Item& item : items) {
            if (item.attention) {
                EXPECT_TRUE(Orbit::attentionReadable(item));
            }
            EXPECT_LE(item.captionWidth, 150);
            EXPECT_GE(item.captionWidth, 56);
        }
    }
}

} // namespace

namespace {

// One expected item, listed in app order, which is also the order of the attention flags and not
// that of the rings.
struct Golden {
    QPointF center;
    double sphere;
    double captionWidth;
    int captionLines;
    bool captionBelow;
};

void expectGolden(const QList<Orbit::Item>& items, const QList<Golden>& golden)
{
    ASSERT_EQ(items.size(), golden.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Centres are written with three decimals in the tables, hence the wider tolerance. The
        // other values come in whole steps and are compared exactly.
        EXPECT_NEAR(items[i].center.x(), golden[i].center.x(), 1e-3) << i;
        EXPECT_NEAR(items[i].center.y(), golden[i].center.y(), 1e-3) << i;
        EXPECT_EQ(items[i].sphere, golden[i].sphere) << i;
        EXPECT_EQ(items[i].captionWidth, golden[i].captionWidth) << i;
        EXPECT_EQ(items[i].captionLines, golden[i].captionLines) << i;
        EXPECT_EQ(items[i].captionBelow, golden[i].captionBelow) << i;
    }
}

// The top caption widens to 148 (152 would pass the widest width); the lower two stop at 128, where
// 132 would leave the 190-point square.
TEST(FamilyOrbitLayout, GoldenThreeInACircle)
{
    expectGolden(Orbit::items(3, A::circle, {}, 144, 35), {
                                                              {{0, -144}, 34, 148, 1, false},
                                                              {{124.708, 72}, 34, 128, 1, true},
                                                              {{-124.708, 72}, 34, 128, 1, true},
                                                          });
}

TEST(FamilyOrbitLayout, GoldenFiveWithTwoWantingAttention)
{
    // Attention apps sit at 0.55 * 144 = 79.2 with spheres of 34; the other three share the full
    // ring with spheres of 24. The first app of each ring is on top, one behind the other.
    expectGolden(Orbit::items(5, A::attentionInside, {true, false, true, false, false}, 144, 35),
                 {
                     {{0, -79.2}, 34, 148, 1, false},
                     {{0, -144}, 24, 148, 1, false},
                     {{0, 79.2}, 34, 148, 1, true},
                     {{124.708, 72}, 24, 96, 1, true},
                     {{-124.708, 72}, 24, 96, 1, true},
                 });
}

// Nine apps take the outer ring turned by half a step; the top attention caption needs two lines.
TEST(FamilyOrbitLayout, GoldenNineWithThreeWantingAttention)
{
    // Six apps on the outer ring are 60 degrees apart, so half a step puts the first at 30
    // degrees: 144 * sin 30 = 72 and 144 * cos 30 = 124.708. The two at x = 144 and -144 stop at a
    // width of 92, where the caption's edge, 144 + 46, touches the square at 190. Their captions
    // lie on opposite sides, so the result is not mirrored left to right.
    expectGolden(Orbit::items(9, A::attentionInside, {false, true, false, false, true, false, false, true}, 144, 35),
                 {
                     {{72, -124.708}, 24, 144, 1, false},
                     {{0, -79.2}, 34, 112, 2, false},
                     {{144, 0}, 24, 92, 1, false},
                     {{72, 124.708}, 24, 140, 1, true},
                     {{68.589, 39.6}, 34, 136, 1, true},
                     {{-72, 124.708}, 24, 140, 1, true},
                     {{-144, 0}, 24, 92, 1, true},
                     {{-68.589, 39.6}, 34, 132, 1, true},
                     {{-72, -124.708}, 24, 140, 1, false},
                 });
}

} // namespace

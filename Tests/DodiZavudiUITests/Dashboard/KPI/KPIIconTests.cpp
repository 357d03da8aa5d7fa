/*
 * Checks how a KPI id picks an icon kind and how that kind's path is scaled into a rectangle. The
 * tests read the path's elements and bounds directly, so nothing is painted and no store is
 * needed. The expected numbers follow from a 16-unit grid that is scaled by the shorter side and
 * placed at the rectangle's top left.
 */
#include "UITestSupport.h"

#include "DodiZavudiUI/Dashboard/KPI/KPIIcon.h"

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using DodiZavudiKit::KPIIconPaths;

namespace {

// Both helpers need a path with at least one element.
QPointF first(const QPainterPath& path) { return path.elementAt(0); }
QPointF last(const QPainterPath& path) { return path.elementAt(path.elementCount() - 1); }

} // namespace

TEST(KPIIconTest, KindsByExactId)
{
    struct Case {
        const char* id;
        KPIIconKind kind;
    };
    // Ids match exactly, so "Sleep" with a capital gets the pulse, as do an empty id and one
    // without an icon of its own.
    const Case cases[] = {{"sleep", KPIIconKind::moon},      {"steps", KPIIconKind::steps},
                          {"workouts", KPIIconKind::flame},  {"weight", KPIIconKind::body},
                          {"fat", KPIIconKind::body},        {"Sleep", KPIIconKind::pulse},
                          {"restingHr", KPIIconKind::pulse}, {"", KPIIconKind::pulse}};
    for (const Case& c : cases)
        EXPECT_EQ(KPIIconPaths::kind(QString::fromLatin1(c.id)), c.kind) << c.id;
}

TEST(KPIIconTest, GridFitsTheShorterSide_anchoredTopLeft)
{
    // The scale is 14 / 16 = 0.875, so grid x 1.5 lands on 1.3125, 14.5 on 12.6875 and the middle
    // line at 8 on 7.
    const QPainterPath square = KPIIconShape{KPIIconKind::pulse}.path(QRectF(0, 0, 14, 14));
    EXPECT_DOUBLE_EQ(first(square).x(), 1.3125);
    EXPECT_DOUBLE_EQ(first(square).y(), 7);
    EXPECT_DOUBLE_EQ(last(square).x(), 12.6875);
    EXPECT_DOUBLE_EQ(last(square).y(), 7);

    // The height of 14 sets the scale again. The icon keeps its size and only moves by 10, leaving
    // the right half of the rectangle empty.
    const QPainterPath wide = KPIIconShape{KPIIconKind::pulse}.path(QRectF(10, 20, 28, 14));
    EXPECT_DOUBLE_EQ(first(wide).x(), 11.3125);
    EXPECT_DOUBLE_EQ(last(wide).x(), 22.6875);
    EXPECT_LE(wide.boundingRect().right(), 10 + 14);

    // With no size the scale is 0, so every point falls on the top left corner and none becomes
    // NaN.
    const QPainterPath collapsed = KPIIconShape{KPIIconKind::body}.path(QRectF(5, 6, 0, 0));
    for (int i = 0; i < collapsed.elementCount(); ++i)
        EXPECT_EQ(QPointF(collapsed.elementAt(i)), QPointF(5, 6));
}

TEST(KPIIconTest, BodyHasItsHead_andEveryKindDrawsInTheGrid)
{
    const QRectF box(0, 0, 16, 16);
    const QPainterPath body = KPIIconShape{KPIIconKind::body}.path(box);
    // The head circle: centre (8, 4), radius 1.6.
    EXPECT_TRUE(body.boundingRect().contains(QRectF(6.4, 2.4, 3.2, 3.2)));
    for (KPIIconKind kind :
         {KPIIconKind::moon, KPIIconKind::steps, KPIIconKind::flame, KPIIconKind::body, KPIIconKind::pulse}) {
        const QPainterPath path = KPIIconShape{kind}.path(box);
        EXPECT_GT(path.elementCount(), 2) << int(kind);
        // The margin of 0.01 allows for rounding in curve points that touch the edge of the box.
        EXPECT_TRUE(box.adjusted(-0.01, -0.01, 0.01, 0.01).contains(path.boundingRect())) << int(kind);
    }
}

/*
 * Checks small placement rules, each a function of plain rectangles, numbers or texts with no
 * state kept between calls. They cover where an info popup sits beside its button and which button
 * a point hits, when a sidebar width is repaired, when a status text is announced, where scroll
 * anchors go, and how large a window opens and where. The popup rules count y downwards, while the
 * window centring counts it upwards.
 */
#include "DodiZavudiKit/Layout/InfoPopupGeometry.h"
#include "DodiZavudiKit/Layout/SidebarWidthGuard.h"
#include "DodiZavudiKit/Layout/StatusAnnouncer.h"
#include "DodiZavudiKit/Layout/StickyScrollTarget.h"
#include "DodiZavudiKit/Layout/WindowMetrics.h"

#include <gtest/gtest.h>

using namespace DodiZavudiKit;
using namespace Qt::StringLiterals;
using Alignment = InfoPopupGeometry::Alignment;

TEST(InfoPopupGeometryTest, WidthAndOrigin)
{
    EXPECT_DOUBLE_EQ(InfoPopupGeometry::width({1000, 600}), 352);
    EXPECT_DOUBLE_EQ(InfoPopupGeometry::width({400, 600}), 288);

    const QSizeF window(1000, 600);
    // The popup hangs 6 below the button and keeps 8 from the window's edges. Leading lines up the
    // left edges and trailing the right ones: 250 - 300 = -50 is pushed to 8, and 900 is pulled
    // back to 1000 - 8 - 300 = 692. When 526 + 100 passes the window's bottom, the popup moves
    // above, to 500 - 6 - 100 = 394.
    const struct {
        QRectF button;
        QSizeF size;
        Alignment alignment;
        QPointF origin;
    } cases[] = {
        {{230, 100, 20, 20}, {300, 100}, Alignment::trailing, {8, 126}},
        {{900, 100, 20, 20}, {300, 100}, Alignment::leading, {692, 126}},
        {{400, 100, 20, 20}, {300, 100}, Alignment::leading, {400, 126}},
        {{400, 500, 20, 20}, {300, 100}, Alignment::leading, {400, 394}}, // no room below: above
        {{400, 60, 20, 500}, {300, 100}, Alignment::leading, {400, 8}},   // no room either way
        {{400, 100, 20, 20}, {300, 100}, Alignment::trailing, {120, 126}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InfoPopupGeometry::origin(c.button, c.size, c.alignment, window), c.origin) << c.button.x();
    // Too narrow a window: the left margin wins.
    EXPECT_EQ(InfoPopupGeometry::origin({10, 10, 10, 10}, {300, 50}, Alignment::leading, {200, 600}), QPointF(8, 26));
}

TEST(InfoPopupGeometryTest, HitAndVisibleFrame)
{
    // A hash has no fixed order, so the points tested on it avoid ties. At (45, 45) both frames
    // match, and b wins because its centre is right there.
    const QHash<QString, QRectF> frames{{u"a"_s, {0, 0, 100, 100}}, {u"b"_s, {40, 40, 10, 10}}};
    EXPECT_EQ(InfoPopupGeometry::hit(QPointF(45, 45), frames), u"b"_s);
    EXPECT_EQ(InfoPopupGeometry::hit(QPointF(10, 10), frames), u"a"_s);
    EXPECT_EQ(InfoPopupGeometry::hit(QPointF(100, 100), frames), u"a"_s); // the edge counts
    EXPECT_EQ(InfoPopupGeometry::hit(QPointF(101, 50), frames), std::nullopt);
    // Frames in the order the buttons registered: of equally near ones the first wins.
    const QList<QPair<QString, QRectF>> ordered{{u"a"_s, {0, 0, 20, 20}}, {u"b"_s, {10, 0, 20, 20}}};
    // The point is 5 away from both centres, so only the order of the list decides; reversing it
    // on the next line changes the winner.
    EXPECT_EQ(InfoPopupGeometry::hit(QPointF(15, 10), ordered), u"a"_s);
    EXPECT_EQ(InfoPopupGeometry::hit(QPointF(15, 10), QList(ordered.rbegin(), ordered.rend())), u"b"_s);
    EXPECT_EQ(InfoPopupGeometry::hit(QPointF(25, 5), ordered), u"b"_s);
    EXPECT_EQ(InfoPopupGeometry::hit(QPointF(31, 5), ordered), std::nullopt);

    EXPECT_EQ(InfoPopupGeometry::visibleFrame({0, 0, 50, 50}, {25, 25, 100, 100}), QRectF(25, 25, 25, 25));
    // Frames that merely touch at x = 50 share no area and count as not visible.
    EXPECT_EQ(InfoPopupGeometry::visibleFrame({0, 0, 50, 50}, {50, 0, 100, 100}), std::nullopt);
    EXPECT_EQ(InfoPopupGeometry::visibleFrame({0, 0, 50, 50}, {60, 60, 10, 10}), std::nullopt);
}

TEST(SmallLayoutRulesTest, SidebarStatusAndScrollAnchors)
{
    // A width below the minimum of 180 is replaced by the third argument, itself raised to at
    // least 180. A width of 0 is left alone, and so is one exactly at the minimum.
    EXPECT_EQ(SidebarWidthGuard::repairedWidth(40, 180, 240), 240);
    EXPECT_EQ(SidebarWidthGuard::repairedWidth(40, 180, 120), 180);
    EXPECT_EQ(SidebarWidthGuard::repairedWidth(0, 180, 240), std::nullopt);
    EXPECT_EQ(SidebarWidthGuard::repairedWidth(180, 180, 240), std::nullopt);

    // With no text seen before, only an armed announcer speaks. Once a text has been seen, a
    // different one is announced even when not armed. An empty text stays silent in either state.
    const struct {
        bool armed;
        std::optional<QString> seen;
        QString text;
        bool announce;
    } cases[] = {
        {true, std::nullopt, u"Syncing"_s, true},   {false, std::nullopt, u"Syncing"_s, false},
        {false, u"Syncing"_s, u"Syncing"_s, false}, {false, u"Syncing"_s, u"Done"_s, true},
        {true, std::nullopt, u""_s, false},         {true, u"Done"_s, u""_s, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatusAnnouncer::shouldAnnounce(c.armed, c.seen, c.text), c.announce) << c.text.toStdString();

    EXPECT_EQ(StickyScrollTarget::anchorID(u"sleep"_s), u"scrollAnchor.sleep"_s);
    // A negative offset counts as 0 before the 12 is added, so the anchor never sits above that
    // inset.
    EXPECT_DOUBLE_EQ(StickyScrollTarget::anchorOffset(-5, 12), 12);
    EXPECT_DOUBLE_EQ(StickyScrollTarget::anchorOffset(64, 12), 76);
}

TEST(WindowMetricsTest, InitialSizeAndCentring)
{
    // The window opens at 1200 by 680 where that fits, otherwise at the screen's size less 40 each
    // way. It does not go under 720 by 520, even when the screen is smaller than that.
    EXPECT_EQ(WindowMetrics::initialSize({1440, 900}), QSizeF(1200, 680));
    EXPECT_EQ(WindowMetrics::initialSize({1024, 600}), QSizeF(984, 560));
    EXPECT_EQ(WindowMetrics::initialSize({700, 500}), QSizeF(720, 520));

    // The x is (1440 - 1200) / 2 = 120, and the y is 25 + 97.5 = 122.5, rounded to 123. In the
    // taller case below, the frame's top is at 25 + 875 = 900, so the window starts at 900 - 1000
    // = -100.
    EXPECT_EQ(WindowMetrics::centered({1200, 680}, {0, 25, 1440, 875}), QRectF(120, 123, 1200, 680));
    // Taller than the frame: the top edges line up (y grows upwards).
    EXPECT_EQ(WindowMetrics::centered({1200, 1000}, {0, 25, 1440, 875}), QRectF(120, -100, 1200, 1000));
    // Wider than the frame: never left of it; halves round away from zero.
    EXPECT_EQ(WindowMetrics::centered({2000, 680}, {10.5, 0.5, 1440, 681}), QRectF(11, 1, 2000, 680));
}

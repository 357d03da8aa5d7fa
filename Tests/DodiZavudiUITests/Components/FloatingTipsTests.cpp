// Floating tips: placement in the visible viewport, and closing on scrolls and resizes through the
// registry of the outermost closer.
#include "DodiZavudiUITests/UITestSupport.h"

#include "DodiZavudiUI/Components/FloatingTipLayout.h"
#include "DodiZavudiUI/Components/FloatingTips.h"

#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <chrono>

using namespace DodiZavudiUI;
using namespace std::chrono_literals;

// Expected origins are in the host's own coordinates, while the room is judged in the viewport's,
// so a negative y is a valid result.
TEST(FloatingTipLayoutTest, PlacesInTheVisibleViewport)
{
    const QSizeF tip(100, 40);
    const QRectF bounds(0, 0, 300, 200);
    struct Case {
        const char* name;
        // In order: the host's position in the viewport, the viewport's size, the height its
        // header covers, and the anchor within the host.
        FloatingTipLayout layout;
        QPointF origin;
    };
    // The tip is centred on the anchor, 120 - 50 = 70, and ends 6 above it, 20 - 6 - 40 = -26. It
    // needs 8 points of margin: with the host at 100 and a header of 60, an anchor at 14 puts the
    // tip at 100 - 32 = 68, just enough. At the right edge it may start at 800 - 8 - 100 = 692 at
    // most, which is 92 in a host at 600.
    const Case cases[] = {
        // Host 100 down the viewport, anchor 20 into it: 120 in the viewport leaves room above.
        {"above", {{50, 100}, {800, 600}, 0, {100, 20, 40, 20}}, {70, -26}},
        // The header covers 60: the 8-point margin counts from its edge, so the tip goes below.
        {"below under the header", {{50, 40}, {800, 600}, 60, {100, 20, 40, 20}}, {70, 46}},
        {"exactly at the header's reach", {{50, 100}, {800, 600}, 60, {100, 14, 40, 20}}, {70, -32}},
        {"header covering the whole viewport: own bounds", {{0, 0}, {800, 50}, 90, {100, 100, 40, 20}}, {70, 54}},
        {"unmeasured viewport: own bounds", {{50, 100}, {0, 0}, 60, {100, 20, 40, 20}}, {70, 46}},
        {"right edge", {{600, 300}, {800, 600}, 0, {180, 20, 20, 20}}, {92, -26}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.layout.place(tip, bounds), c.origin) << c.name;
    // Without a first value the width falls back to 10, and the height is passed through.
    EXPECT_EQ(FloatingTipLayout::size(std::nullopt, 30), QSizeF(10, 30));
}

namespace {

class FloatingTipsTest : public UITest::DashboardFixture {
protected:
    FloatingTipsTest()
    {
        area = new QScrollArea(&host.window);
        area->setGeometry(0, 0, 300, 200);
        auto* content = new QWidget;
        // Ten times the viewport's height, so that the scroll bar has a range to move in.
        content->resize(300, 2000);
        area->setWidget(content);
        // The registry reads the test's own `now` as its clock, so a hold runs out by adding to
        // that value, without any waiting.
        closer =
            new FloatingTipCloser(area, std::make_shared<DodiZavudiKit::FloatingTipRegistry>([this] { return now; }));
        host.show();
    }

    QWidget* content() const { return area->widget(); }

    UITest::Host host{QSize(300, 200)};
    QScrollArea* area = nullptr;
    FloatingTipCloser* closer = nullptr;
    Platform::Clock::Duration now{10s};
};

} // namespace

TEST_F(FloatingTipsTest, ScrollsCloseOutsideAHoldResizesAlways)
{
    int closes = 0;
    FloatingTipDismissal tip(content(), [&] { ++closes; });
    tip.setOpen(true);
    // The hold lasts 250 ms. The first scroll comes 100 ms into it and is ignored; the second
    // comes at 300 ms and closes the tip.
    floatingTipRegistryOf(content())->holdScroll(0.25);
    now += 100ms;
    area->verticalScrollBar()->setValue(50);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(tip.isOpen());
    now += 200ms;
    area->verticalScrollBar()->setValue(80);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(tip.isOpen());
    // A tip that has closed is no longer notified, so the count stays at 1.
    area->verticalScrollBar()->setValue(120);
    EXPECT_EQ(closes, 1);

    tip.setOpen(true);
    floatingTipRegistryOf(content())->holdScroll(0.25);
    // The clock has not moved since the new hold began, yet the resize closes the tip.
    area->resize(280, 200);
    EXPECT_EQ(closes, 2);
}

TEST_F(FloatingTipsTest, NestedClosersReportToTheOutermost)
{
    auto* inner = new QScrollArea(content());
    inner->setGeometry(0, 0, 200, 100);
    auto* cell = new QWidget;
    cell->resize(200, 500);
    inner->setWidget(cell);
    // Given no registry, the inner closer takes over the one of the closer around it, so all tips
    // below share one list.
    FloatingTipCloser innerCloser(inner);
    EXPECT_EQ(innerCloser.registry(), closer->registry());

    int innerCloses = 0;
    int outerCloses = 0;
    FloatingTipDismissal innerTip(cell, [&] { ++innerCloses; });
    FloatingTipDismissal outerTip(content(), [&] { ++outerCloses; });
    innerTip.setOpen(true);
    outerTip.setOpen(true);
    // Only the inner area scrolls, but the outer tip closes as well, because both are registered
    // in the same place.
    inner->verticalScrollBar()->setValue(40);
    EXPECT_EQ(innerCloses, 1);
    EXPECT_EQ(outerCloses, 1);
}

TEST_F(FloatingTipsTest, ClosedOrGoneTipsAreForgottenAndNoRegistryMeansNoClosing)
{
    int closes = 0;
    {
        // Destroyed while still open. Its callback refers to a local variable, so it must be out
        // of the registry before the scroll below.
        FloatingTipDismissal gone(content(), [&] { ++closes; });
        gone.setOpen(true);
    }
    FloatingTipDismissal closed(content(), [&] { ++closes; });
    closed.setOpen(true);
    closed.setOpen(false);
    area->verticalScrollBar()->setValue(60);
    EXPECT_EQ(closes, 0);

    QWidget outside;
    FloatingTipDismissal alone(&outside, [&] { ++closes; });
    // Opening works without a closer above the widget; there is just no registry that could close
    // the tip.
    alone.setOpen(true);
    EXPECT_TRUE(alone.isOpen());
    EXPECT_EQ(floatingTipRegistryOf(&outside), nullptr);
}

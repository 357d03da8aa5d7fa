/*
 * Checks the breathing animation first as plain arithmetic on a given time, then as the state of a
 * live mark. The widget tests take time from a manual clock and record opened pages in a fake
 * workspace, so nothing waits and no browser starts. Visibility, reduce motion and hover are then
 * changed one at a time on a mark inside a host window.
 */
#include "UITestSupport.h"

#include "DodiZavudiUI/Dashboard/Brand/LumoMark.h"
#include "DodiZavudiUI/Dashboard/Brand/PebbleBreath.h"
#include "TestSupport/FakeWorkspace.h"
#include "TestSupport/ManualClock.h"

#include <gtest/gtest.h>

using namespace DodiZavudiUI;

namespace {

// The cycle is counted from this instant: zero seconds after it the pebble is at its smallest.
const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);

// Rounds to whole milliseconds, because truncating a product that lands just below a whole number
// would lose one.
QDateTime after(double seconds) { return reference.addMSecs(qint64(std::llround(seconds * 1000))); }

class LumoMarkTest : public UITest::DashboardFixture {
protected:
    // 3600 s is exactly 1000 cycles of 3.6 s, so a mark starts at the small end of its breath.
    Platform::ManualClock clock{reference.addSecs(3600)};
    Platform::FakeWorkspace workspace;
};

} // namespace

TEST(PebbleBreathTest, CycleFollowsTheClock)
{
    struct Case {
        double seconds;
        double scale;
        double glowBlur;
    };
    // Whole cycles land on the small end and half a cycle, 1.8 s, on the large one. 3.6 * 77 + 1.8
    // is 279 s, again a half. The -3.6 row keeps times before the reference on the same cycle.
    const Case cases[] = {
        {0, 0.94, 7}, {3.6 * 1000, 0.94, 7}, {1.8, 1.06, 16}, {3.6 * 77 + 1.8, 1.06, 16}, {-3.6, 0.94, 7},
    };
    for (const Case& c : cases) {
        const PebbleBreath breath = PebbleBreath::at(after(c.seconds));
        EXPECT_NEAR(breath.pebbleScale, c.scale, 1e-6) << c.seconds;
        EXPECT_NEAR(breath.glowBlur, c.glowBlur, 1e-5) << c.seconds;
    }
    // Symmetric around the turn.
    EXPECT_NEAR(PebbleBreath::at(after(1.3)).pebbleScale, PebbleBreath::at(after(2.3)).pebbleScale, 1e-6);
    // Halfway at the midpoint but below the straight line at 0.2: the curve starts slowly.
    EXPECT_NEAR(PebbleBreath::curve(0.5), 0.5, 1e-6);
    EXPECT_LT(PebbleBreath::curve(0.2), 0.2);
    const PebbleBreath still = PebbleBreath::still();
    EXPECT_EQ(still.pebbleScale, 1.0);
    EXPECT_EQ(still.glowAlpha, 0.22);
    EXPECT_EQ(still.dotGlowAlpha, 0.52);
    // The still state is a pose of its own, equal to neither end of the cycle.
    EXPECT_NE(still, PebbleBreath::eased(0));
    EXPECT_NE(still, PebbleBreath::eased(1));
}

TEST(PebbleBreathTest, BrightenedScalesChannels_clampsAndKeepsAlpha)
{
    const QColor colour = QColor::fromRgbF(0.5f, 0.9f, 0.2f, 0.4f);
    // Red gives 0.5 * 1.15 = 0.575 and blue 0.23, while green would reach 1.035 and stops at 1.
    // Alpha is not multiplied.
    const QColor lifted = brightened(colour, 1.15);
    EXPECT_NEAR(lifted.redF(), 0.575, 1e-3);
    EXPECT_NEAR(lifted.greenF(), 1.0, 1e-6);
    EXPECT_NEAR(lifted.blueF(), 0.23, 1e-3);
    EXPECT_NEAR(lifted.alphaF(), 0.4, 1e-3);
    EXPECT_EQ(brightened(Qt::white, 1.15), QColor(Qt::white));
    EXPECT_EQ(brightened(Qt::black, 1.15), QColor(Qt::black));
    EXPECT_EQ(brightened(colour, 1), colour);
    // An invalid colour stays invalid instead of turning into a valid black.
    EXPECT_FALSE(brightened(QColor(), 1.15).isValid());
}

TEST_F(LumoMarkTest, SizesAndTheHoverCapsuleReach)
{
    for (const auto& [size, height, pebble] :
         {std::tuple{LumoMark::Size::small, 22.04, 20.0}, std::tuple{LumoMark::Size::medium, 27.84, 24.0}}) {
        LumoMark mark(u"Part of"_qs, u"Lumo"_qs, size, nullptr, clock, workspace);
        EXPECT_DOUBLE_EQ(mark.contentHeight(), height);
        EXPECT_DOUBLE_EQ(mark.pebbleFrame(), pebble);
        mark.resize(mark.sizeHint());
        // The capsule is the widget; the content sits 3.2 / 6.4 pt inside it.
        EXPECT_NEAR(mark.capsuleRect().height(), height + 2 * LumoMarkStyle::capsuleReachY, 3.01);
    }
}

TEST_F(LumoMarkTest, ClickAndKeysOpenTheProductPageAsHttps)
{
    UITest::Host host;
    // The host window owns the mark through Qt parentage. The clock and workspace are fixture
    // members, so they outlive it.
    auto* mark = new LumoMark(u"Part of"_qs, u"Lumo"_qs, LumoMark::Size::small, &host.window, clock, workspace);
    mark->resize(mark->sizeHint());
    host.show();
    UITest::click(mark);
    // Stops here on an empty list, since first() below needs an element.
    ASSERT_EQ(workspace.opened.size(), 1);
    EXPECT_EQ(workspace.opened.first().scheme(), QStringLiteral("https"));
    mark->setFocus();
    UITest::key(mark, Qt::Key_Space);
    EXPECT_EQ(workspace.opened.size(), 2);
    EXPECT_EQ(mark->accessibleName(), QStringLiteral("Lumo"));
}

TEST_F(LumoMarkTest, BreathesOnlyWhileShown_andNeverUnderReduceMotion)
{
    pin({}, false);
    UITest::Host host;
    auto* mark = new LumoMark(u"Part of"_qs, u"Lumo"_qs, LumoMark::Size::small, &host.window, clock, workspace);
    mark->resize(mark->sizeHint());
    EXPECT_FALSE(mark->isBreathing());
    host.show();
    EXPECT_TRUE(mark->isBreathing());
    const double before = mark->breath().pebbleScale;
    // 600 ms is a third of the 1.8 s rise, so the scale has to differ from the one at the start.
    clock.advance(std::chrono::milliseconds(600));
    EXPECT_NE(mark->breath().pebbleScale, before);
    mark->hide();
    EXPECT_FALSE(mark->isBreathing());
    mark->show();
    EXPECT_TRUE(mark->isBreathing());

    // Reduce motion is switched on while the mark is visible, so it must stop without being hidden
    // and shown again.
    pin({}, true);
    EXPECT_FALSE(mark->isBreathing());
    EXPECT_EQ(mark->breath(), PebbleBreath::still());
    clock.advance(std::chrono::milliseconds(600));
    // Neither passing time nor a new paint may restart the breathing.
    mark->repaint();
    EXPECT_FALSE(mark->isBreathing());
}

TEST_F(LumoMarkTest, HoverLiftsTheColours)
{
    UITest::Host host;
    auto* mark = new LumoMark(u"Part of"_qs, u"Lumo"_qs, LumoMark::Size::small, &host.window, clock, workspace);
    mark->resize(mark->sizeHint());
    host.show();
    EXPECT_DOUBLE_EQ(mark->lift(), 1.0);
    UITest::enter(mark, QPointF(mark->width() / 2.0, mark->height() / 2.0));
    EXPECT_DOUBLE_EQ(mark->lift(), 1.15);
}

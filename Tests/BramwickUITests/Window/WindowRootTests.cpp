/*
 * Exercises the window root with its content, the wash and band backgrounds, and the breathing
 * pebble. Widgets are shown for real, and their environment, pixels and opacity are then read
 * back. The pebble's curve is also checked as plain arithmetic, without a widget.
 */
#include "KitTestSupport.h"
#include "TestSupport/RunTask.h"

#include "BramwickUI/Environment.h"
#include "BramwickUI/Resolve.h"
#include "BramwickUI/Window/BramwickWindowRoot.h"
#include "BramwickUI/Window/Pebble.h"
#include "BramwickUI/Window/Wash.h"
#include "BramwickUICore/Geometry/PebbleMath.h"

#include <QAccessible>
#include <QPainter>

using namespace BramwickUI;
using namespace KitTest;
namespace BW = BramwickUICore::BW;

namespace {

using WindowRoot = KitFixture;

TEST_F(WindowRoot, PublishesItsSizeAndAsksForTheDarkScheme)
{
    BW::setFamilyAppearance(true);
    auto* content = new QWidget;
    BramwickWindowRoot root(content);
    root.resize(900, 600);
    root.show();
    EXPECT_EQ(Environment::of(content).windowSize(), QSizeF(900, 600));
    EXPECT_EQ(resolved(BW::teal(), content).rgb(), QColor(0x3E, 0xCF, 0xB2).rgb());
    EXPECT_EQ(content->geometry(), root.rect());
    // Styled on first show: the window takes the page colour of the look in force.
    EXPECT_EQ(root.palette().color(QPalette::Window).rgb(), QColor(0x19, 0x1A, 0x23).rgb());
}

TEST_F(WindowRoot, ABandShowsTheSliceOfTheWashBehindIt)
{
    auto* content = new QWidget;
    auto* band = new BandBackground(content);
    band->setGeometry(120, 40, 300, 60);
    BramwickWindowRoot root(content);
    root.resize(800, 500);
    root.show();
    // The content fills the root from its top left corner, so the band's position in the content
    // is also its position in the window.
    EXPECT_EQ(BandBackground::originInWindowSpace(band), QPointF(120, 40));

    QImage whole(root.size(), QImage::Format_ARGB32);
    {
        QPainter painter(&whole);
        Wash::paint(painter, QSizeF(root.size()), BramwickTheme::cockpit(), &root);
    }
    const QImage slice = drawn(band);
    // The first, a middle and the last pixel of the 300 by 60 band are compared. The last, (299,
    // 59), must match (419, 99) of the wash painted for the whole window.
    for (QPoint at : {QPoint(0, 0), QPoint(150, 30), QPoint(299, 59)})
        EXPECT_EQ(slice.pixel(at), whole.pixel(at + QPoint(120, 40))) << at.x() << ',' << at.y();
}

// With no window root above it, a widget reads the default size from its environment, not the real
// size of its window. The origin still comes from the widget's place in its top-level window.
TEST_F(WindowRoot, ABandOutsideAnyKitWindowSeesTheDefaultWindowSize)
{
    QWidget window;
    auto* band = new BandBackground(&window);
    band->setGeometry(10, 10, 50, 50);
    EXPECT_EQ(Environment::of(band).windowSize(), QSizeF(1200, 820));
    EXPECT_EQ(BandBackground::originInWindowSpace(band), QPointF(10, 10));
}

TEST_F(WindowRoot, DecorationsStayOutOfTheAccessibilityTree)
{
    Wash wash;
    Pebble pebble;
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&wash)->state().invisible);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&pebble)->state().invisible);
    EXPECT_TRUE(wash.testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(WindowRoot, PebbleBreathesUnlessMotionIsReducedAndIsNotRestartedByTheSameState)
{
    pin({}, false);
    Pebble pebble;
    pebble.show();
    EXPECT_TRUE(pebble.isBreathing());
    // Waits until the dot has risen above its resting value, so that hiding and showing happens in
    // the middle of a breath.
    EXPECT_TRUE(
        TestSupport::waitUntil([&] { return pebble.dotOpacity() > BramwickUICore::PebbleMath::breathingBase + 0.01; }));
    const double before = pebble.dotOpacity();
    pebble.hide();
    pebble.show();
    EXPECT_GE(pebble.dotOpacity(), before - 0.2);
    EXPECT_TRUE(pebble.isBreathing());

    // Reducing motion must act at once on a pebble already on screen: no events are processed
    // before the checks. It then holds a steady 0.85, not the resting 0.55.
    pin({}, true);
    EXPECT_FALSE(pebble.isBreathing());
    EXPECT_EQ(pebble.dotOpacity(), 0.85);
}

TEST_F(WindowRoot, PebbleColourIsItsOwnOrTheThemeAccent)
{
    Pebble themed;
    Pebble pink(BW::pink());
    EXPECT_EQ(themed.color(), BramwickTheme::cockpit().accent);
    EXPECT_EQ(pink.color(), BW::pink());
}

TEST(PebbleMath, BreathesFromRestUpToFullAndBack)
{
    using BramwickUICore::PebbleMath;
    EXPECT_DOUBLE_EQ(PebbleMath::opacity(0), 0.55);
    EXPECT_NEAR(PebbleMath::opacity(0.3), 1.0, 1e-6);
    EXPECT_NEAR(PebbleMath::opacity(1), 0.55, 1e-6);
    // Half way up the rise, which ends at 0.3, the value is half way between 0.55 and 1.0, which
    // is 0.775.
    EXPECT_NEAR(PebbleMath::opacity(0.15), 0.775, 0.01);
    EXPECT_GT(PebbleMath::opacity(0.2), PebbleMath::opacity(0.1));
    EXPECT_LT(PebbleMath::opacity(0.8), PebbleMath::opacity(0.5));
}

} // namespace

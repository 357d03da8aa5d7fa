/*
 * Checks the family controls: capsule sizes, the switch and its animation, the card's fill, and
 * the hover look and hit area of the icon buttons. The tests send pointer events to real widgets
 * and then read sizes, colours or single pixels back. The animation test runs on a manual clock,
 * so the knob moves only when time is advanced. The appearance is pinned where a result depends on
 * it.
 */
#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/AnimationClock.h"
#include "BramwickUI/Environment.h"
#include "BramwickUI/Family/FamilyControls.h"
#include "BramwickUI/Family/FamilyLight.h"
#include "KitTestSupport.h"
#include "TestSupport/ManualClock.h"

#include <QSignalSpy>

using namespace BramwickUI;
using namespace std::chrono_literals;
namespace Tokens = BramwickTokens::FamilyTokens;
using BramwickTokens::ColorScheme;

namespace {

class FamilyControlsTest : public KitTest::KitFixture {};

TEST_F(FamilyControlsTest, ALongCapsuleTitleWidensTheCapsuleOnOneLine)
{
    CapsuleButtonStyle shortOne(QStringLiteral("OK"), CapsuleKind::secondary);
    CapsuleButtonStyle longOne(QStringLiteral("Jetzt nach Aktualisierungen suchen"), CapsuleKind::secondary);
    EXPECT_GT(longOne.sizeHint().width(), shortOne.sizeHint().width() + 100);
    EXPECT_EQ(longOne.sizeHint().height(), shortOne.sizeHint().height());
    // The minimum equals the preferred size, so a layout that respects it cannot squeeze the
    // title.
    EXPECT_EQ(longOne.minimumSizeHint(), longOne.sizeHint()) << "never truncated";
}

TEST_F(FamilyControlsTest, TheSwitchFlipsFromAnywhereOnItsRowAndAnimatesUnlessReduceMotion)
{
    // The second argument switches reduce motion, which is off for the first half and on for the
    // second.
    pin({}, false);
    Platform::ManualClock time;
    AnimationClock clock(time);
    FamilyToggleStyle toggle(QStringLiteral("Lebendiger Hintergrund"), false, nullptr, clock);
    toggle.resize(toggle.sizeHint());
    QSignalSpy toggled(&toggle, &FamilyToggleStyle::clicked);
    // Clicks 4 points from the left edge of the row, to show that the whole row takes the click.
    KitTest::click(&toggle, QPointF(4, toggle.height() / 2.0));
    ASSERT_EQ(toggled.count(), 1);
    EXPECT_TRUE(toggle.isOn());
    EXPECT_LT(toggle.knobPosition(), 1) << "on its way";
    time.advance(160ms);
    EXPECT_DOUBLE_EQ(toggle.knobPosition(), 1);

    pin({}, true);
    KitTest::click(&toggle);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_DOUBLE_EQ(toggle.knobPosition(), 0) << "at once under reduce motion";

    toggle.setOn(true);
    // The two clicks account for both signals; setOn adds none, so code that mirrors a setting
    // into the switch does not trigger itself.
    EXPECT_EQ(toggled.count(), 2) << "a change from outside is no flip";
}

TEST_F(FamilyControlsTest, TheCardTurnsToGlassUnderTheLight)
{
    QWidget window;
    auto* card = new FamilyCard(QMargins(12, 12, 12, 12), &window);
    card->resize(120, 80);
    EXPECT_EQ(KitTest::pixel(card, QPoint(60, 40)), Tokens::card.color(ColorScheme::light));
    EXPECT_NE(KitTest::pixel(card, QPoint(60, 0)), Tokens::card.color(ColorScheme::light)) << "the hairline";
    // Set on the window after the card was built: the card has to pick up the change from its
    // parent's environment, and its fill drops from the plain card colour to about 62 percent
    // opacity.
    Environment::install(&window).set(EnvironmentKeys::familyLightActive, true);
    EXPECT_NEAR(KitTest::pixel(card, QPoint(60, 40)).alphaF(), 0.62, 0.01);
}

TEST_F(FamilyControlsTest, IconButtonsLightOnlyWhenEnabledWithTheSchemesTint)
{
    for (bool dark : {false, true}) {
        pin({dark, false, true, false});
        FamilyToolbarIconStyle button(QStringLiteral("gearshape"), QStringLiteral("Einstellungen"));
        EXPECT_EQ(button.hoverFill().alpha(), 0);
        KitTest::enter(&button, QPointF(14, 14));
        // The tolerance is far smaller than the 0.02 between the two tints, so mixing up the
        // schemes would fail.
        EXPECT_NEAR(button.hoverFill().alphaF(), dark ? 0.07 : 0.05, 0.005);
        EXPECT_EQ(button.toolTip(), QStringLiteral("Einstellungen"));
        // The pointer is still inside, so disabling alone must clear the fill.
        button.setEnabled(false);
        EXPECT_EQ(button.hoverFill().alpha(), 0);
    }

    pin({});
    FamilyEnlargeButton enlarge(QStringLiteral("Vergrößern"));
    enlarge.setEnabled(false);
    KitTest::enter(&enlarge, QPointF(12, 12));
    EXPECT_EQ(enlarge.glyphColour(), Tokens::textSecondary.color(ColorScheme::light));
    EXPECT_EQ(enlarge.hoverFill().alpha(), 0);
    enlarge.setEnabled(true);
    // Entered a second time because the first entry happened while the button was disabled.
    KitTest::enter(&enlarge, QPointF(12, 12));
    EXPECT_EQ(enlarge.glyphColour(), Tokens::text.color(ColorScheme::light));
    EXPECT_EQ(enlarge.accessibleName(), QStringLiteral("Vergrößern"));
}

// The whole rectangle is the hit area: a click 3 points in from the corner counts like one in the
// middle.
TEST_F(FamilyControlsTest, AToolbarButtonReactsInItsCorners)
{
    FamilyToolbarIconStyle button(QStringLiteral("gearshape"), QStringLiteral("Einstellungen"));
    QSignalSpy clicked(&button, &ClickableControl::clicked);
    KitTest::click(&button, QPointF(3, 3));
    EXPECT_EQ(clicked.count(), 1);
}

} // namespace

/*
 * Exercises CockpitButton, LinkButton and Pill, partly through their pure style functions and
 * partly by sending pointer and key events and reading back pixels. The style tests fix the
 * expected colours, and the pixel tests show that hovering, pressing and disabling bring them onto
 * the widget. Clicks are counted with a QSignalSpy on ClickableControl::clicked. Tests that depend
 * on motion or keyboard access call pin() to change the platform state first; the others run with
 * what the fixture sets up.
 */
#include "KitTestSupport.h"

#include "BramwickUI/Controls/CockpitButton.h"
#include "BramwickUI/Controls/LinkButton.h"
#include "BramwickUI/Controls/Pill.h"
#include "BramwickUI/Environment.h"
#include "BramwickUI/Resolve.h"

#include "TestSupport/RunTask.h"

#include <QAccessible>
#include <QSignalSpy>

using namespace BramwickUI;
using namespace KitTest;
namespace BW = BramwickUICore::BW;

namespace {

class Buttons : public KitFixture {
protected:
    // A reference to the shared cockpit theme, so a test that needs another accent has to change a
    // copy.
    const BramwickTheme& theme = BramwickTheme::cockpit();
};

TEST_F(Buttons, CockpitColoursByKindEnabledAndHot)
{
    using S = CockpitButtonStyle;
    // Stands for "no fill" or "no border" in the table below.
    const DynamicColor clear = DynamicColor::fixed(Qt::transparent);
    struct Case {
        ButtonKind kind;
        bool enabled, hot;
        S::Colors expected;
    };
    // Hovering moves a different part for each kind: solid changes its fill, ghost its border, and
    // warn gains a faint fill while its border stays.
    const Case cases[] = {
        {ButtonKind::solid, true, false, {BW::void_(), theme.accent, clear}},
        {ButtonKind::solid, true, true, {BW::void_(), theme.accentHover, clear}},
        {ButtonKind::solid, false, false, {BW::mist(), clear, BW::line()}},
        {ButtonKind::ghost, true, false, {BW::bone(), clear, BW::line()}},
        {ButtonKind::ghost, true, true, {BW::bone(), clear, BW::mist()}},
        {ButtonKind::warn, true, false, {BW::amber(), clear, BW::amber().opacity(0.55)}},
        {ButtonKind::warn, true, true, {BW::amber(), BW::amber().opacity(0.12), BW::amber().opacity(0.55)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(S::colors(c.kind, c.enabled, c.hot, theme), c.expected) << int(c.kind) << c.enabled << c.hot;
    // The first argument is enabled, the second pressed. Disabled wins over pressed and the two do
    // not multiply: 0.45, not 0.45 × 0.8 = 0.36.
    EXPECT_EQ(S::opacity(false, true), 0.45);
    EXPECT_EQ(S::opacity(true, true), 0.8);
    EXPECT_EQ(S::opacity(true, false), 1);
}

TEST_F(Buttons, SolidButtonLightsUpUnderThePointerAndClicksOnce)
{
    CockpitButton button(QStringLiteral("Sync"), cockpitButton(ButtonKind::solid));
    button.show();
    QSignalSpy clicked(&button, &ClickableControl::clicked);
    // Three points below the middle of the top edge, which is clear of the rounded ends and above
    // the label, so the pixel shows the fill alone.
    const QPoint fillPoint(button.width() / 2, 3);
    EXPECT_EQ(pixel(&button, fillPoint).rgb(), resolved(theme.accent, &button).rgb());

    enter(&button, {10, 10});
    EXPECT_TRUE(button.isHot());
    EXPECT_EQ(pixel(&button, fillPoint).rgb(), resolved(theme.accentHover, &button).rgb());

    press(&button, {10, 10});
    EXPECT_TRUE(button.isPressed());
    // Pressing alone sends nothing; the click comes with the release.
    EXPECT_EQ(clicked.count(), 0);
    release(&button, {10, 10});
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(Buttons, PressingDimsToEightyPercentUntilRelease)
{
    CockpitButton button(QStringLiteral("Sync"), cockpitButton(ButtonKind::solid));
    button.show();
    const QPoint fillPoint(button.width() / 2, 3);
    // The pointer is over the button while it is pressed, so the colour to expect is the hover
    // accent and not the resting one.
    const QColor accent = resolved(theme.accentHover, &button);
    press(&button, {10, 10});
    enter(&button, {10, 10});
    const QColor pressed = pixel(&button, fillPoint);
    EXPECT_NEAR(pressed.alphaF(), 0.8, 0.01);
    // Building a QColor from rgb() drops the alpha, so this compares the colour alone; the dimming
    // was checked through the alpha above.
    EXPECT_EQ(QColor(pressed.rgb()), QColor(accent.rgb()));
}

TEST_F(Buttons, ReleasingOutsideTheCapsuleDoesNotClick)
{
    CockpitButton button(QStringLiteral("Sync"));
    button.show();
    QSignalSpy clicked(&button, &ClickableControl::clicked);
    // The press starts inside at the centre. Dragging past the right edge with the button held
    // already ends the pressed state, so the later release finds nothing to complete.
    press(&button, {button.width() / 2.0, button.height() / 2.0});
    move(&button, {button.width() + 20.0, 4}, Qt::LeftButton);
    EXPECT_FALSE(button.isPressed());
    release(&button, {button.width() + 20.0, 4});
    // The capsule's corner lies outside the hit shape.
    press(&button, {0.5, 0.5});
    release(&button, {0.5, 0.5});
    EXPECT_EQ(clicked.count(), 0);
}

TEST_F(Buttons, DisabledButtonsStayQuietDimmedAndArrowed)
{
    CockpitButton button(QStringLiteral("Sync"), cockpitButton(ButtonKind::solid));
    button.setEnabled(false);
    button.show();
    QSignalSpy clicked(&button, &ClickableControl::clicked);
    // Tries both ways in, a pointer click and a call to click(); neither may emit while the button
    // is disabled.
    click(&button);
    button.click();
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_FALSE(button.isHot());
    EXPECT_NE(button.cursor().shape(), Qt::PointingHandCursor);
    // No fill: the middle of the top edge shows nothing but the outline at 45 %.
    const QColor border = pixel(&button, QPoint(button.width() / 2, 0));
    // The limit comes to 0.45 × 0.12 + 0.05 = 0.104, so an undimmed or filled edge would exceed
    // it.
    EXPECT_LT(border.alphaF(), 0.45 * 0.12 + 0.05);
    // Four points down is past the outline, where an unfilled button must be fully transparent.
    EXPECT_EQ(pixel(&button, QPoint(button.width() / 2, 4)).alpha(), 0);
}

TEST_F(Buttons, GhostOutlineTurnsMistOnlyWhileEnabledAndHovered)
{
    CockpitButton button(QStringLiteral("Later"), cockpitButton(ButtonKind::ghost));
    button.show();
    const QPoint edge(button.width() / 2, 0);
    // The resting pixel is kept for two comparisons: hovering must make the edge more opaque, and
    // leaving must bring back exactly this colour.
    const QColor rest = pixel(&button, edge);
    enter(&button, {10, 10});
    const QColor hot = pixel(&button, edge);
    EXPECT_GT(hot.alpha(), rest.alpha());
    leave(&button);
    EXPECT_EQ(pixel(&button, edge), rest);
    button.setEnabled(false);
    enter(&button, {10, 10});
    EXPECT_FALSE(button.isHot());
}

TEST_F(Buttons, HoverFadesOverTheDurationUnlessMotionIsReduced)
{
    // The first button changes at once and so supplies the two end colours, rest and hot. The
    // second has the same title and style, hence the same size, and can be measured at the same
    // edge point.
    CockpitButton instant(QStringLiteral("Later"), cockpitButton(ButtonKind::ghost));
    instant.show();
    const QPoint edge(instant.width() / 2, 0);
    const QColor rest = pixel(&instant, edge);
    enter(&instant, {10, 10});
    const QColor hot = pixel(&instant, edge);
    ASSERT_NE(hot, rest);

    // The button under test is built after the pin, and its first pixel after the pointer enters
    // must still be the resting colour.
    pin({}, false);
    CockpitButton fading(QStringLiteral("Later"), cockpitButton(ButtonKind::ghost));
    fading.show();
    enter(&fading, {10, 10});
    EXPECT_EQ(pixel(&fading, edge), rest);
    // Reaching the hot colour is not enough, since a sudden jump would reach it too. At least one
    // poll must catch a colour that is neither end.
    bool sawBetween = false;
    EXPECT_TRUE(TestSupport::waitUntil([&] {
        const QColor now = pixel(&fading, edge);
        sawBetween = sawBetween || (now != rest && now != hot);
        return now == hot;
    }));
    EXPECT_TRUE(sawBetween);
}

TEST_F(Buttons, SpaceAndReturnActivateAFocusedButtonOncePerPress)
{
    pin({false, false, true, true});
    CockpitButton button(QStringLiteral("Sync"));
    EXPECT_EQ(button.focusPolicy(), Qt::TabFocus);
    button.show();
    QSignalSpy clicked(&button, &ClickableControl::clicked);
    // Space, Return and Enter make the three clicks. The next three calls, with the extra flag,
    // with Control held and with another key, must add none.
    key(&button, Qt::Key_Space);
    key(&button, Qt::Key_Return);
    key(&button, Qt::Key_Enter);
    key(&button, Qt::Key_Space, true);
    key(&button, Qt::Key_Space, false, Qt::ControlModifier);
    key(&button, Qt::Key_A);
    EXPECT_EQ(clicked.count(), 3);
    button.setEnabled(false);
    key(&button, Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 3);
}

TEST_F(Buttons, KeyboardFocusFollowsFullKeyboardAccess)
{
    // The policy has to change on a button that already exists, not just on those built after the
    // setting changed.
    CockpitButton button(QStringLiteral("Sync"));
    EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
    pin({false, false, true, true});
    EXPECT_EQ(button.focusPolicy(), Qt::TabFocus);
}

TEST_F(Buttons, WideButtonsStretchAndOthersHugTheirLabel)
{
    // The third argument makes a button wide; the second makes it lower, as the height comparison
    // shows.
    CockpitButton wide(QStringLiteral("Sync"), cockpitButton(ButtonKind::solid, false, true));
    CockpitButton hug(QStringLiteral("Sync"), cockpitButton(ButtonKind::solid, true));
    EXPECT_EQ(wide.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(hug.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_LT(hug.sizeHint().height(), wide.sizeHint().height());
}

TEST_F(Buttons, AccessibleAsNamedButtonsThatPress)
{
    CockpitButton button(QStringLiteral("Sync"));
    QSignalSpy clicked(&button, &ClickableControl::clicked);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Sync"));
    // The press action goes through the same clicked signal as the pointer, even though this
    // button has not been shown.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(Buttons, LinkButtonTakesTheAccentUnderThePointer)
{
    LinkButton link(QStringLiteral("Details"));
    EXPECT_EQ(link.style().size, 13);
    link.show();
    EXPECT_EQ(link.textColor(), resolved(BW::mist(), &link));
    enter(&link, {2, 2});
    EXPECT_EQ(link.textColor(), resolved(theme.accent, &link));
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(Buttons, PillIsUpperCaseAndFollowsTheTheme)
{
    Pill pill(QStringLiteral("New data"), PillTone::ok);
    // Only the drawn text is upper case; the caller passes it in ordinary spelling.
    EXPECT_EQ(pill.shownText(), QStringLiteral("NEW DATA"));
    EXPECT_EQ(PillStyle::foreground(PillTone::ok, theme), theme.accent);
    // Works on a copy, so the theme shared with other tests keeps its accent.
    BramwickTheme violet = theme;
    violet.accent = BW::violet();
    EXPECT_EQ(PillStyle::foreground(PillTone::ok, violet), BW::violet());
    EXPECT_EQ(PillStyle::border(PillTone::bad, theme), BW::red().opacity(0.5));
    EXPECT_EQ(pill.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
}

} // namespace

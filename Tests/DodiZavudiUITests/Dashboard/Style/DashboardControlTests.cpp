/*
 * Sends key and mouse events to the dashboard's buttons and its modal, and checks clicks, focus
 * and the focus ring. The fixture builds one button that counts its clicks, and a second widget
 * that can take the focus from it. The tracker for keyboard input starts before the first event,
 * since the ring depends on whether a key or a click came last. One test checks the looks of the
 * button styles without a window, and the last one saves them as pictures.
 */
#include "UITestSupport.h"

#include "DodiZavudiUI/Components/DashboardModal.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Style/KeyboardInputTracker.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using UITest::Host;

namespace {

class DashboardControlTest : public UITest::DashboardFixture {
protected:
    void SetUp() override
    {
        DashboardFixture::SetUp();
        KeyboardInputTracker::start();
        other = new QWidget(&host.window);
        other->setFocusPolicy(Qt::StrongFocus);
        button = new DashboardButton(
            ButtonLabel::of(QStringLiteral("Retry")), OutlineButtonStyle{}, [this] { ++clicks; }, &host.window);
        // The ring is told to activate the button; a later test puts in a ring without activation
        // and finds that Return no longer clicks.
        button->ringActivating(OutlineButtonStyle::focusRingShape(), DashboardFocusRingStyle::outlineButton);
        button->move(20, 20);
        // The size hint already contains the room for the ring around the visible button.
        button->resize(button->sizeHint());
        // The window is shown last, once the button has its place and size; the tests need it
        // visible to move the focus.
        host.show();
    }

    void pressKey(QWidget* target, int key, bool autoRepeat = false) { UITest::key(target, key, autoRepeat); }

    Host host;
    QWidget* other = nullptr;
    DashboardButton* button = nullptr;
    int clicks = 0;
};

} // namespace

TEST_F(DashboardControlTest, TheRingShowsAfterAKey_andGoesWithAnyClick)
{
    // Without a focus policy the press on this widget cannot take the focus away, so the ring must
    // vanish because of the click alone.
    other->setFocusPolicy(Qt::NoFocus);
    button->setFocus();
    // Shift activates nothing, so it serves as a key that brings up the ring without a click on
    // the button.
    pressKey(button, Qt::Key_Shift);
    EXPECT_TRUE(button->ringShown());
    UITest::press(other, QPointF(1, 1));
    ASSERT_TRUE(button->hasFocus());
    EXPECT_FALSE(button->ringShown());
    pressKey(button, Qt::Key_Shift);
    EXPECT_TRUE(button->ringShown());
}

TEST_F(DashboardControlTest, TheOutlineRingLiesFourPointsAroundTheButton)
{
    const QSizeF visual = ButtonLook::size(OutlineButtonStyle{}, ButtonLabel::of(QStringLiteral("Retry")));
    // The 4 points lie on both sides, which adds 8 to the width and the height. The sums are
    // rounded up, so a fraction never cuts the ring.
    EXPECT_EQ(button->sizeHint(), QSize(int(std::ceil(visual.width() + 8)), int(std::ceil(visual.height() + 8))));
}

TEST_F(DashboardControlTest, ReturnAndSpace_withFullKeyboardAccessOffAndOn)
{
    struct Case {
        bool fullKeyboardAccess;
        int key;
        bool autoRepeat;
        int clicks;
    };
    // The setting makes a difference for a repeated Space only: it clicks with full keyboard
    // access off and does nothing with it on.
    const Case cases[] = {
        {false, Qt::Key_Return, false, 1}, {false, Qt::Key_Space, false, 1}, {false, Qt::Key_Space, true, 1},
        {true, Qt::Key_Return, false, 1},  {true, Qt::Key_Space, false, 1},  {true, Qt::Key_Space, true, 0},
    };
    for (const Case& c : cases) {
        pin({.fullKeyboardAccess = c.fullKeyboardAccess});
        // The cases share one button, so the count starts again for each of them.
        clicks = 0;
        button->setFocus();
        pressKey(button, c.key, c.autoRepeat);
        EXPECT_EQ(clicks, c.clicks) << "FKA " << c.fullKeyboardAccess << " key " << c.key << " repeat " << c.autoRepeat;
    }
}

TEST_F(DashboardControlTest, ADisabledFocusedControlSwallowsTheKey_keepsFocus_andCannotBeFocusedAgain)
{
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    button->setControlEnabled(false);
    EXPECT_TRUE(button->hasFocus());
    // The event is sent by hand so that its accepted flag can be read. A key that a widget does
    // not accept goes on to its parent.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &down);
    EXPECT_TRUE(down.isAccepted());
    EXPECT_EQ(clicks, 0);
    // While the disabled button holds the focus it keeps it. Once the focus has gone elsewhere the
    // policy is NoFocus, and enabling restores StrongFocus.
    other->setFocus();
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    button->setControlEnabled(true);
    EXPECT_EQ(button->focusPolicy(), Qt::StrongFocus);
}

TEST_F(DashboardControlTest, ReturnTravelsOnWhenTheRingHasNoActivation)
{
    // This replaces the activating ring from SetUp. Nothing takes the Return now, so the event
    // comes back unaccepted and is free for others.
    button->setFocusRing(DashboardFocusRing{Shape::capsule(), DashboardFocusRingStyle::cursor, nullptr, nullptr});
    button->setFocus();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &down);
    EXPECT_FALSE(down.isAccepted());
    EXPECT_EQ(clicks, 0);
}

TEST_F(DashboardControlTest, ADisabledButtonIgnoresClicks)
{
    button->setControlEnabled(false);
    UITest::click(button);
    EXPECT_EQ(clicks, 0);
    // The same click counts once the button is enabled, which shows that the 0 above comes from
    // the disabled state and not from a click that missed.
    button->setControlEnabled(true);
    UITest::click(button);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DashboardControlTest, AChangedFocusRequestFocuses_theFirstDoesNot)
{
    // The 1 is the focus request the button starts with. A request is a number to compare: setting
    // 1 again changes nothing, and 2 differs and focuses.
    auto* icon = new DashboardIconButton(
        QStringLiteral("✕"), QStringLiteral("Schliessen"), 1, [] {}, &host.window);
    icon->show();
    other->setFocus();
    EXPECT_FALSE(icon->hasFocus());
    icon->setFocusRequest(1);
    EXPECT_FALSE(icon->hasFocus());
    icon->setFocusRequest(2);
    EXPECT_TRUE(icon->hasFocus());
}

TEST_F(DashboardControlTest, AnIconButtonFocusedByAClickIsNotLitUntilTheNextKey)
{
    auto* icon = new DashboardIconButton(
        QStringLiteral("✕"), QStringLiteral("Schliessen"), std::nullopt, [] {}, &host.window);
    icon->move(200, 20);
    icon->resize(icon->sizeHint());
    icon->show();
    UITest::press(icon, QPointF(12, 12));
    // The focus is set with the mouse as its reason, so the test does not depend on the press
    // moving it.
    icon->setFocus(Qt::MouseFocusReason);
    // The pointer has to leave first, since a hover could light the button and hide what the focus
    // does.
    UITest::leave(icon);
    EXPECT_FALSE(icon->highlighted());
    EXPECT_FALSE(icon->ringShown());
    pressKey(icon, Qt::Key_Shift);
    EXPECT_TRUE(icon->highlighted());
    EXPECT_TRUE(icon->ringShown());
    EXPECT_EQ(icon->sizeHint(), QSize(24, 24));
}

TEST(ButtonLookTest, DisabledAndPressedLooks)
{
    const DashboardPalette& p = DashboardPalette::light();
    // The flags of a state are hovered, pressed and enabled, in this order, so all false means
    // disabled.
    const ButtonState disabled{false, false, false};
    // A disabled normal button stays opaque and shows its state by a faint fill; the primary one
    // fades to half instead.
    EXPECT_EQ(ButtonLook::opacity(OutlineButtonStyle{OutlineButtonStyle::Kind::normal}, disabled), 1);
    EXPECT_EQ(ButtonLook::fill(OutlineButtonStyle{OutlineButtonStyle::Kind::normal}, disabled, p), p.ink(0.06));
    EXPECT_EQ(ButtonLook::opacity(OutlineButtonStyle{OutlineButtonStyle::Kind::primary}, disabled), 0.5);
    const ButtonState hoveredDisabled{true, false, false};
    // An alpha of 0 means that the hover leaves no tint while the button is disabled.
    EXPECT_EQ(ButtonLook::fill(OutlineButtonStyle{OutlineButtonStyle::Kind::quiet}, hoveredDisabled, p).alpha(), 0);
    EXPECT_EQ(ButtonLook::textColor(OutlineButtonStyle{OutlineButtonStyle::Kind::quiet}, hoveredDisabled, p), p.muted);
    const ButtonState pressed{false, true, true};
    EXPECT_EQ(ButtonLook::opacity(LinkTextButtonStyle{}, pressed), 0.7);
    EXPECT_EQ(ButtonLook::opacity(CapsuleButtonStyle{true}, pressed), 1);
    // A capsule that is on does not react to a press: neither its opacity nor its fill differs
    // from the default state.
    EXPECT_EQ(ButtonLook::fill(CapsuleButtonStyle{true}, pressed, p),
              ButtonLook::fill(CapsuleButtonStyle{true}, {}, p));
    EXPECT_EQ(ButtonLook::opacity(DialogButtonStyle{true}, disabled), 0.45);
}

TEST_F(DashboardControlTest, TheModalDismissesOnTheScrimOnly_andEscapePrefersItsOwnAction)
{
    int dismissed = 0;
    int escaped = 0;
    DashboardModalOptions options;
    options.padding = QMarginsF(19.2, 17.6, 19.2, 16);
    options.label = QStringLiteral("Vergleich");
    options.onDismiss = [&] { ++dismissed; };
    // The panel as a reader meets it: by the modal's label.
    const auto panelOf = [&](DashboardModal* modal) { return TestSupport::widgetNamed(modal, *options.label); };
    auto* content = new QWidget;
    content->setMinimumSize(200, 120);
    auto* modal = new DashboardModal(options, content, new QWidget, &host.window);
    modal->show();
    // The layout has to run first, since the panel's geometry is used to aim the click below.
    QCoreApplication::processEvents();
    EXPECT_FALSE(modal->scrolls());
    QWidget* panel = panelOf(modal);
    ASSERT_NE(panel, nullptr);
    // A point 4 left of and above the panel's corner is still on the modal but outside the panel,
    // so it hits the scrim.
    UITest::click(modal, QPointF(panel->geometry().topLeft()) - QPointF(4, 4));
    EXPECT_EQ(dismissed, 1);
    UITest::press(panel, QPointF(10, 10));
    EXPECT_EQ(dismissed, 1);
    // No escape action is set yet, so Escape falls back to the dismissal and the count goes from 1
    // to 2.
    UITest::key(panel, Qt::Key_Escape);
    EXPECT_EQ(dismissed, 2);
    delete modal;

    options.onEscape = [&] { ++escaped; };
    // With this inset the modal's content scrolls; without it, in the first half of the test, it
    // does not.
    options.maxHeightInset = 72;
    modal = new DashboardModal(options, new QWidget, new QWidget, &host.window);
    modal->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(modal->scrolls());
    panel = panelOf(modal);
    ASSERT_NE(panel, nullptr);
    UITest::key(panel, Qt::Key_Escape);
    EXPECT_EQ(escaped, 1);
    // Still 2 from the first modal: its own escape action replaces the dismissal and does not run
    // besides it.
    EXPECT_EQ(dismissed, 2);
}

TEST_F(DashboardControlTest, RendersEveryButtonStyleAndTheRings)
{
    for (const bool dark : {false, true}) {
        pin({.dark = dark});
        // The look is pinned before this window is built, and the window is separate from the
        // fixture's, so the picture holds the gallery alone.
        UITest::Host gallery(QSize(760, 120));
        QPalette ground = gallery.window.palette();
        ground.setColor(QPalette::Window, paletteOf(&gallery.window).bg);
        gallery.window.setPalette(ground);
        gallery.window.setAutoFillBackground(true);
        auto* row = new QWidget(&gallery.window);
        auto* layout = new QHBoxLayout(row);
        const std::pair<ButtonStyle, const char*> styles[] = {
            {OutlineButtonStyle{}, "Outline"},
            {OutlineButtonStyle{OutlineButtonStyle::Kind::primary}, "Primary"},
            {OutlineButtonStyle{OutlineButtonStyle::Kind::quiet}, "Quiet"},
            {CapsuleButtonStyle{true}, "Capsule on"},
            {CapsuleButtonStyle{false}, "Capsule off"},
            {DialogButtonStyle{true}, "Dialog"},
            {DialogButtonStyle{false}, "Cancel"},
            {LinkTextButtonStyle{}, "Link"},
        };
        DashboardButton* focused = nullptr;
        for (const auto& [style, title] : styles) {
            auto* styled = new DashboardButton(ButtonLabel::of(QString::fromLatin1(title)), style, [] {});
            // The outline style brings its own ring shape and ring style; the other styles get a
            // capsule with the cursor ring.
            styled->ringActivating(
                std::holds_alternative<OutlineButtonStyle>(style) ? OutlineButtonStyle::focusRingShape()
                                                                  : Shape::capsule(),
                std::holds_alternative<OutlineButtonStyle>(style) ? DashboardFocusRingStyle::outlineButton
                                                                  : DashboardFocusRingStyle::cursor);
            layout->addWidget(styled);
            if (!focused)
                focused = styled;
        }
        layout->addWidget(new DashboardIconButton(QStringLiteral("✕"), QStringLiteral("Close"), std::nullopt, [] {}));
        // The row is not in a layout of the window, so it has to be given the window's size by
        // hand.
        row->resize(gallery.window.size());
        gallery.show();
        focused->setFocus();
        pressKey(focused, Qt::Key_Shift);
        // The ring needs both the focus and a key pressed after it. The check stops the test
        // before a picture without the ring is saved.
        ASSERT_TRUE(focused->ringShown());
        const QImage image = gallery.window.grab().toImage();
        EXPECT_TRUE(image.save(UITest::renderFolder() +
                               (dark ? QStringLiteral("/buttons-dark.png") : QStringLiteral("/buttons-light.png"))));
    }
}

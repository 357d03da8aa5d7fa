/*
 * Tests how a family window is brought to the front and how its root widget styles it. The front
 * tests pass in a recorder that notes each step by name, and turn the event loop by hand to see
 * which steps fall into the call, the first turn or the second. The root tests read back the
 * palette, the published environment and a painted pixel once a scheme is set.
 */
#include "BramwickTokens/FamilyTokens.h"
#include "BramwickUI/Environment.h"
#include "BramwickUI/Family/FamilyWindowFront.h"
#include "BramwickUI/Family/FamilyWindowRoot.h"
#include "KitTestSupport.h"
#include "Platform/WindowFront.h"
#include "TestSupport/RecordingWindowFront.h"

#include <QCoreApplication>
#include <QLabel>

#include <memory>

using namespace BramwickUI;

namespace {

class FamilyWindowFrontTest : public KitTest::KitFixture {
protected:
    // One turn of the event loop: what was queued before runs, what it queues waits for the next turn.
    static void turn() { QCoreApplication::sendPostedEvents(); }

    // A new fixture is built for each test, so the list of steps starts empty.
    Platform::RecordingWindowFront front;
};

TEST_F(FamilyWindowFrontTest, ShowRunsOnTheNextTurnInItsFixedOrderAndRaisesOnceMoreATurnLater)
{
    QWidget window;
    QStringList seen;
    // The callback copies the names recorded so far; a step taken before it would show up in seen.
    FamilyWindowFront::show(
        &window, [&] { seen = front.names(); }, front);
    EXPECT_TRUE(front.steps.isEmpty()) << "nothing happens in the call";
    EXPECT_FALSE(window.isVisible());

    turn();
    EXPECT_TRUE(seen.isEmpty()) << "willShow comes before anything touches the window";
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(front.names(), QStringList({"activate", "raise", "raise"}));
    // A widget has a window handle only once its native window exists, so it is compared after the
    // turn that shows the window.
    EXPECT_EQ(front.steps.first().window, window.windowHandle());

    // The second turn adds exactly one raise and repeats none of the earlier steps.
    turn();
    EXPECT_EQ(front.names(), QStringList({"activate", "raise", "raise", "raise"}));
}

TEST_F(FamilyWindowFrontTest, AMinimisedWindowComesBackBeforeActivation)
{
    QWidget window;
    window.show();
    window.setWindowState(Qt::WindowMinimized);
    FamilyWindowFront::show(&window, {}, front);
    turn();
    ASSERT_FALSE(front.steps.isEmpty());
    // Only the first two steps count here: unminimise has to come before activate.
    EXPECT_EQ(front.names().mid(0, 2), QStringList({"unminimise", "activate"}));
}

TEST_F(FamilyWindowFrontTest, AWindowDeletedBeforeItsTurnIsSkipped)
{
    auto window = std::make_unique<QWidget>();
    bool ran = false;
    FamilyWindowFront::show(
        window.get(), [&] { ran = true; }, front);
    // The window goes away between the call and its turn, so the queued work has to notice that
    // its target is gone. Two turns follow because the last raise would come only in the second.
    window.reset();
    turn();
    turn();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(front.steps.isEmpty());
}

TEST_F(FamilyWindowFrontTest, FrontActsAtOnce)
{
    QWidget window;
    FamilyWindowFront::front(&window, front);
    // No turn is taken before this check, so all three steps were made inside the call.
    EXPECT_EQ(front.names(), QStringList({"activate", "raise", "raise"}));
}

class FamilyWindowRootTest : public KitTest::KitFixture {};

TEST_F(FamilyWindowRootTest, StylesItsWindowOnceAndLeavesAStyledWindowAlone)
{
    QWidget window;
    auto* root = new FamilyWindowRoot(new QLabel(QStringLiteral("Inhalt")), BramwickTokens::ColorScheme::dark, &window);
    // The result counts the writes made to the window; before show there is none to style.
    EXPECT_EQ(FamilyWindowAccessor::apply(root), 0) << "no window yet";
    window.show();
    const QColor darkSurface = BramwickTokens::FamilyTokens::surface.color(BramwickTokens::ColorScheme::dark);
    EXPECT_EQ(window.palette().color(QPalette::Window), darkSurface);
    EXPECT_EQ(FamilyWindowAccessor::apply(root), 0) << "a styled window receives no writes";

    // Without a forced scheme the root takes the system's look, which is light in this fixture, so
    // the palette has to change on a window already styled dark.
    root->setScheme(std::nullopt);
    EXPECT_EQ(window.palette().color(QPalette::Window),
              BramwickTokens::FamilyTokens::surface.color(BramwickTokens::ColorScheme::light))
        << "no forced scheme follows the system";
}

TEST_F(FamilyWindowRootTest, PublishesTheWindowSizeAndForcesTheScheme)
{
    auto* content = new QLabel(QStringLiteral("Inhalt"));
    FamilyWindowRoot root(content, BramwickTokens::ColorScheme::dark);
    root.resize(640, 400);
    root.show();
    EXPECT_EQ(Environment::of(content).windowSize(), QSizeF(640, 400));
    EXPECT_EQ(Environment::of(content).colorScheme(), BramwickTokens::ColorScheme::dark);
    // The point lies 10 pixels in from the right and bottom edges of 640 by 400, clear of the
    // label's text, so it shows the bare surface.
    EXPECT_EQ(KitTest::pixel(&root, QPoint(630, 390)),
              BramwickTokens::FamilyTokens::surface.color(BramwickTokens::ColorScheme::dark));
    EXPECT_EQ(content->geometry(), root.rect());
}

} // namespace

// The chart focus modal: arrows step the focus tabs, the box's label and focus, and the ways it closes.
#include "DodiZavudiUITests/Dashboard/Focus/FocusFixtures.h"

#include "BramwickUI/Layout/PinnedScrollArea.h"
#include "DodiZavudiUI/Components/FloatingTips.h"
#include "DodiZavudiUI/Dashboard/Charts/SeriesChart.h"
#include "DodiZavudiUI/Dashboard/Focus/ChartFocusContent.h"
#include "DodiZavudiUI/Dashboard/Focus/ChartFocusOverlay.h"
#include "DodiZavudiUI/Dashboard/Page/DashboardContent.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;

namespace {

// Builds the whole dashboard and no overlay of its own: the overlay under test appears because the
// dashboard reacts to the store's focus being opened.
class ChartFocusOverlayTest : public UITest::FocusFixture {
protected:
    ChartFocusOverlayTest()
    {
        loadDashboard();
        DashboardContentOptions options;
        options.showSettings = [](auto) {};
        content = new DashboardContent(*store, std::move(options), &host.window);
        content->resize(host.window.size());
        host.show();
    }

    // Looks the overlay up on each call, since it comes and goes with the focus; null while none
    // is shown. A pointer kept across a close may be stale.
    ChartFocusOverlay* overlay() const { return UITest::shownOfType<ChartFocusOverlay>(content); }
    DashboardIconButton* closeButton() const
    {
        // Searches inside the overlay, so one has to be open.
        return TestSupport::widgetNamed<DashboardIconButton>(
            overlay(), store->text(QStringLiteral("health.focus.close")), QAccessible::Button);
    }
    // Opens the sleep focus on a tab of three and answers it.
    void openOn(const QString& tab)
    {
        // The answer always carries the content of tab "a", whatever tab was asked for. The tests
        // that start on "b" or "c" therefore rely on the store keeping the tab passed here.
        auto task = store->focus().open(Section::sleep, tab);
        Fake::answerJSON(last(QStringLiteral("chart.focus")), FocusFixtures::focus(QStringLiteral("sleep"), 3));
        settle();
    }
    UITest::Host host{QSize(1300, 900)};
    DashboardContent* content = nullptr;
};

} // namespace

TEST_F(ChartFocusOverlayTest, ArrowsStepTheTabsButNotPastTheEndsWithModifiersOrIntoAFocusedChart)
{
    struct Case {
        const char* name;
        QString tab;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool steps;
    };
    // With the tabs a, b and c, only "b" has a neighbour on both sides. The modifier cases start
    // there, so a refusal must come from the modifier and not from an end.
    const Case cases[] = {
        {"right in the middle", "b", Qt::Key_Right, Qt::NoModifier, true},
        {"left in the middle", "b", Qt::Key_Left, Qt::NoModifier, true},
        {"right on the last tab", "c", Qt::Key_Right, Qt::NoModifier, false},
        {"left on the first tab", "a", Qt::Key_Left, Qt::NoModifier, false},
        {"with shift", "b", Qt::Key_Right, Qt::ShiftModifier, false},
        {"with control", "b", Qt::Key_Right, Qt::ControlModifier, false},
        {"with option", "b", Qt::Key_Left, Qt::AltModifier, false},
        {"with command", "b", Qt::Key_Left, Qt::MetaModifier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openOn(c.tab);
        ASSERT_NE(overlay(), nullptr);
        // Taken after openOn, whose own request would otherwise count as a step.
        const qsizetype sentBefore = backend.count(QStringLiteral("chart.focus"));
        QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        // The event goes straight to arrow(), so the result does not depend on which widget has
        // the keyboard focus. It returns true when it takes the step, and the request for the
        // neighbouring tab is sent before it returns.
        EXPECT_EQ(overlay()->arrow(event), c.steps);
        EXPECT_EQ(backend.count(QStringLiteral("chart.focus")) > sentBefore, c.steps);
        // A step leaves its request unanswered. Closing here lets the next case open its own tab
        // from a closed focus.
        store->focus().close(true);
        settle();
    }
}

TEST_F(ChartFocusOverlayTest, WhileTheChartHoldsTheFocusTheArrowsAreItsOwn)
{
    // A plain Right on "b" would step, as the cases above show, so the refusal below can only come
    // from the chart having the focus.
    openOn(QStringLiteral("b"));
    auto* chart = TestSupport::widgetNamed<SeriesChart>(overlay(), QStringLiteral("Fokus sleep"));
    ASSERT_NE(chart, nullptr);
    chart->setFocus();
    settle();
    ASSERT_TRUE(overlay()->chartFocused());
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    EXPECT_FALSE(overlay()->arrow(right));
}

TEST_F(ChartFocusOverlayTest, TheBoxIsLabelledTakesTheFocusAndLeavesTheOrderOnceLeft)
{
    // Opened without openOn so that the request stays pending and the box has to take its name
    // from the card.
    auto task = store->focus().open(Section::sleep, QStringLiteral("a"));
    settle();
    ASSERT_NE(overlay(), nullptr);
    // The box is the one plain element the modal names; the card's title first.
    EXPECT_NE(TestSupport::widgetNamed(overlay(), QStringLiteral("T sleep"), QAccessible::Client), nullptr);
    // The focus is on the box's scrolling body, the content under the head.
    auto* box = qobject_cast<ChartFocusContent*>(QApplication::focusWidget());
    // The cast is null when the focus sits on any other kind of widget, so this also checks that
    // opening moved the focus into the modal.
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(overlay()->isAncestorOf(box));
    // The head is separate from the scrolling body, so the close button must not be found among
    // the body's children.
    EXPECT_TRUE(TestSupport::AccessibleLookup::all(box, store->text(QStringLiteral("health.focus.close"))).isEmpty());
    Fake::answerJSON(last(QStringLiteral("chart.focus")), FocusFixtures::focus(QStringLiteral("sleep"), 3));
    settle();
    EXPECT_NE(TestSupport::widgetNamed(overlay(), QStringLiteral("Fokus sleep"), QAccessible::Client), nullptr);
    // The answer's title replaces the card's; with both present a screen reader would meet two
    // names for one box.
    EXPECT_TRUE(TestSupport::AccessibleLookup::all(overlay(), QStringLiteral("T sleep")).isEmpty());
    // Its body measures against the modal layer and closes the tips inside when it scrolls.
    EXPECT_EQ(Environment::of(box).value(DashboardKeys::pageViewportSize), QSizeF(overlay()->size()));
    EXPECT_NE(floatingTipRegistryOf(box), nullptr);
    // Moving on to the close button takes the box out of the focus order. It was focusable just to
    // receive the focus on opening, and Tab should not return to it.
    closeButton()->setFocus();
    settle();
    EXPECT_FALSE(overlay()->boxFocusable());
    EXPECT_EQ(box->focusPolicy(), Qt::NoFocus);
    // Without a section the label still comes from the answer held by the store.
    EXPECT_EQ(ChartFocusOverlay::label(*store, std::nullopt), QStringLiteral("Fokus sleep"));
}

TEST_F(ChartFocusOverlayTest, CloseScrimAndEscapeAllCloseAndHandTheFocusBack)
{
    // Each way gets the open overlay and must end in the same state: focus closed, focus handed
    // back and no modal left.
    const std::function<void(ChartFocusOverlay&)> ways[] = {
        [this](ChartFocusOverlay&) { closeButton()->trigger(); },
        [](ChartFocusOverlay& shown) {
            // The point (3, 3) is in the overlay's corner, outside the box, so it counts as the
            // scrim. The press alone closes; no release is sent.
            QMouseEvent click(QEvent::MouseButtonPress, QPointF(3, 3), shown.mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&shown, &click);
        },
        [](ChartFocusOverlay& shown) {
            QWidget* focused = QApplication::focusWidget();
            // A failed assertion leaves just this lambda. The loop goes on, and the checks after
            // it then report that the focus is still open.
            ASSERT_TRUE(focused && shown.isAncestorOf(focused));
            UITest::key(focused, Qt::Key_Escape);
        },
    };
    for (const auto& close : ways) {
        openOn(QStringLiteral("a"));
        ASSERT_NE(overlay(), nullptr);
        // The overlay may be gone once this returns, so what follows asks the store and searches
        // the content anew.
        close(*overlay());
        settle();
        EXPECT_EQ(store->focus().open(), std::nullopt);
        EXPECT_TRUE(store->focus().returnsFocusOnClose());
        EXPECT_EQ(UITest::shownOfType<DashboardModal>(content), nullptr);
    }
}

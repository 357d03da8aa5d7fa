// The day table's workouts tip: when it adds something, which day's tip shows, and its closing.
#include "CardsTestSupport.h"
#include "DodiZavudiUITests/PageTestSupport.h"

#include "DodiZavudiKit/Chart/FloatingTips.h"
#include "DodiZavudiUI/Components/ChartTooltip.h"
#include "DodiZavudiUI/Components/FloatingTips.h"
#include "DodiZavudiUI/Components/SpacedText.h"
#include "DodiZavudiUI/Dashboard/Cards/DayTableCard.h"
#include "DodiZavudiUI/Dashboard/Cards/DayTableTip.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using Tip = DayTableTipState::Tip;

// Differing text is enough on its own to make a tip worth showing, even at 500 points wide. Equal
// text needs a real lack of room.
TEST(DayTableTipStateTest, AddsOnlyWhenTheFullTextSaysMore)
{
    struct Case {
        const char* name;
        std::optional<QString> full;
        double textWidth, idealWidth;
        bool adds;
    };
    const QString shortText = QStringLiteral("Running");
    // The two near misses fix the tolerance: 59 against an ideal of 60 is 1 short and counts as
    // cut off, while 59.6 is 0.4 short and passes as rounding. A day with no full text adds
    // nothing, even at a width of 10.
    const Case cases[] = {
        {"equal and fitting", shortText, 80, 60, false},
        {"equal, 1 point too narrow", shortText, 59, 60, true},
        {"equal, 0.4 points too narrow", shortText, 59.6, 60, false},
        {"different, however wide", QStringLiteral("Running (0 h 45 min)"), 500, 60, true},
         {"no full text", std::nullopt, 10, 60, false},
        };
    for (const Case& c : cases)
        EXPECT_EQ(DayTableTipState::adds(c.full, shortText, c.textWidth, c.idealWidth), c.adds) << c.name;
}

TEST(DayTableTipStateTest, OnlyTheTipsOwnDayHidesOrMovesIt)
{
    DayTableTipState state;
    QSignalSpy changed(&state, &DayTableTipState::currentChanged);
    const Tip a{QStringLiteral("2026-12-16"), QStringLiteral("Walking (0 h 57 min)"), QRectF(0, 0, 96, 28)};
    state.show(a);
    state.show(a);
    EXPECT_EQ(changed.count(), 1) << "the same tip again changes nothing";
    // Calls that name another day are ignored, so a late hide or move from a row the pointer has
    // left can't disturb the tip that replaced it.
    state.hide(QStringLiteral("2026-12-15"));
    state.move(QStringLiteral("2026-12-15"), QRectF(0, 50, 96, 28));
    EXPECT_EQ(state.current(), a);
    state.move(a.day, QRectF(0, 50, 96, 28));
    EXPECT_EQ(state.current()->anchor, QRectF(0, 50, 96, 28));
    state.hide(a.day);
    EXPECT_EQ(state.current(), std::nullopt);
    // The three signals come from the first show, the move to y 50 and the final hide. The
    // repeated show and the two calls for the 15th emit nothing.
    EXPECT_EQ(changed.count(), 3);
}

namespace {

// Loads the recorded dashboard and keeps its day table. Each test then builds its own card over
// the store and reads back whatever tips are visible in the host window.
class DayTableTipTest : public UITest::PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        welcomeHidden();
        loadWith(recorded());
        // The section is copied into the fixture, so the card is built from a table that doesn't
        // hang on the view. If the answer held several day tables, the last would win.
        for (const auto& each : store->view()->sections)
            if (const auto* found = each.as<DodiZavudiKit::DayTableSection>())
                table = *found;
        ASSERT_FALSE(table.rows.isEmpty());
        // Rows 0 has no workouts, 1 and 2 carry full texts in the recorded answer.
        ASSERT_FALSE(store->dayTableRows().at(0).workoutsFull);
        ASSERT_TRUE(store->dayTableRows().at(1).workoutsFull);
        ASSERT_TRUE(store->dayTableRows().at(2).workoutsFull);
        // If both days had the same text, a stale tip from row 1 would pass for row 2's and the
        // hover checks would prove nothing.
        ASSERT_NE(fullText(1), fullText(2)) << "the tip's text tells the days apart";
    }
    // The point is in the viewport's coordinates, which is why the tests send their moves to
    // rows->viewport() and not to the card.
    QPointF inWorkouts(const DayTableRows* rows, int row) const { return rows->workoutsCell(row)->center(); }
    std::optional<QString> fullText(int row) const { return store->dayTableRows().at(row).workoutsFull; }
    // The tip boxes shown over the window.
    QList<TextFloatingTooltip*> shownTips() const
    {
        // Searches the whole tree under the window and filters by visibility, because a tip box
        // may still exist as a child after it was hidden.
        QList<TextFloatingTooltip*> shown;
        for (TextFloatingTooltip* tip : host.window.findChildren<TextFloatingTooltip*>())
            if (tip->isVisible())
                shown.append(tip);
        return shown;
    }
    // The text of the tip shown, if any; one at most.
    std::optional<QString> shownTip() const
    {
        // A second visible tip is recorded as a failure here but does not stop the test, and the
        // first one found is still read.
        const QList<TextFloatingTooltip*> shown = shownTips();
        EXPECT_LE(shown.size(), 1);
        if (shown.isEmpty())
            return std::nullopt;
        return shown.front()->findChild<SpacedText*>()->plainText();
    }

    DodiZavudiKit::DayTableSection table;
    UITest::Host host{QSize(840, 600)};
};

} // namespace

TEST_F(DayTableTipTest, HoverShowsTheDaysFullTextAndLeavingHidesOnlyIt)
{
    // The card is a local with the window as its Qt parent. It is destroyed at the end of the test
    // body, before the fixture's host, so it leaves the parent's child list and isn't deleted
    // twice.
    DayTableCard card(*store, table, &host.window);
    card.setGeometry(0, 0, 830, 420);
    host.show();
    DayTableRows* rows = card.grid()->rows();
    KitTest::move(rows->viewport(), inWorkouts(rows, 0));
    EXPECT_EQ(shownTip(), std::nullopt) << "a day without a full text";
    KitTest::move(rows->viewport(), inWorkouts(rows, 1));
    EXPECT_EQ(shownTip(), fullText(1));
    // The picture has to be taken here, while row 1's tip is up, as the next move replaces it.
    EXPECT_TRUE(
        host.window.grab().save(UITest::renderFolder(QStringLiteral("cards")) + QStringLiteral("/daytable-tip.png")));
    // Goes straight from one cell to the next with no leave event between, so showing the new tip
    // must also take away the old one.
    KitTest::move(rows->viewport(), inWorkouts(rows, 2));
    EXPECT_EQ(shownTip(), fullText(2)) << "only the second day's tip";
    KitTest::move(rows->viewport(), QPointF(20, rows->workoutsCell(2)->center().y()));
    EXPECT_EQ(shownTip(), std::nullopt) << "the day column is not the workouts cell";
    EXPECT_TRUE(shownTips().isEmpty());
}

TEST_F(DayTableTipTest, TheCursorOnAWorkoutsCellShowsItsTip)
{
    DayTableCard card(*store, table, &host.window);
    card.setGeometry(0, 0, 830, 420);
    host.show();
    DayTableRows* rows = card.grid()->rows();
    rows->setFocus(Qt::TabFocusReason);
    KitTest::key(rows, Qt::Key_Down); // row 1
    // End moves the focus into the workouts cell of the current row. No pointer is involved, so
    // the tip comes from the keyboard alone.
    KitTest::key(rows, Qt::Key_End);
    EXPECT_TRUE(rows->workoutsCellFocused());
    // The cell's focus is a state inside the rows widget, which itself keeps Qt's keyboard focus
    // throughout.
    EXPECT_TRUE(rows->hasFocus());
    EXPECT_EQ(shownTip(), fullText(1));

    KitTest::key(rows, Qt::Key_Return);
    KitTest::key(rows, Qt::Key_Space, true);
    EXPECT_EQ(store->selectedDay(), std::nullopt) << "Return and Space do nothing in the cell";
    EXPECT_EQ(shownTip(), fullText(1));

    // Hovering another day replaces the tip; leaving it does not bring the focused day's back.
    KitTest::move(rows->viewport(), inWorkouts(rows, 2));
    EXPECT_EQ(shownTip(), fullText(2));
    KitTest::leave(rows->viewport());
    EXPECT_EQ(shownTip(), std::nullopt);

    KitTest::key(rows, Qt::Key_Home);
    EXPECT_FALSE(rows->workoutsCellFocused());
    EXPECT_TRUE(rows->hasFocus()) << "back on the row";

    // End enters row 1's cell again. Going up then has to drop the cell focus, since row 0 has no
    // tip to offer there.
    KitTest::key(rows, Qt::Key_End);
    KitTest::key(rows, Qt::Key_Up); // row 0 has no full text: no tip, and Return opens the day
    EXPECT_FALSE(rows->workoutsCellFocused());
    EXPECT_EQ(shownTip(), std::nullopt);
    // The same key that did nothing inside the cell now selects a day, because the focus is back
    // on the row.
    KitTest::key(rows, Qt::Key_Return);
    EXPECT_EQ(store->selectedDay(), store->dayTableRows().at(0).day);
}

TEST_F(DayTableTipTest, ScrollingThePageClosesTheTipExceptRightAfterTheCellTookFocus)
{
    QScrollArea page(&host.window);
    page.setGeometry(0, 0, 840, 300);
    // At 1200 high in a page of 300 the content leaves plenty of scroll range, so 40 and the later
    // return to 0 are both real moves.
    auto* content = new QWidget;
    content->resize(830, 1200);
    page.setWidget(content);
    new FloatingTipCloser(&page);
    // Declared after the page, so it is destroyed first and has left the content before the page
    // deletes that.
    DayTableCard card(*store, table, content);
    card.setGeometry(0, 0, 830, 420);
    host.show();
    page.show();
    card.show();
    DayTableRows* rows = card.grid()->rows();
    KitTest::move(rows->viewport(), inWorkouts(rows, 1));
    ASSERT_EQ(shownTip(), fullText(1));
    page.verticalScrollBar()->setValue(40);
    EXPECT_EQ(shownTip(), std::nullopt);

    // Ends the hover before the keyboard part, so that the next tip can be put down to the cell's
    // focus.
    KitTest::leave(rows->viewport());
    rows->setFocus(Qt::TabFocusReason);
    KitTest::key(rows, Qt::Key_Down);
    KitTest::key(rows, Qt::Key_End);
    ASSERT_EQ(shownTip(), fullText(1));
    // The bar stands at 40 from the first half, so 0 is a change and does signal a scroll. The
    // check depends on running within the hold time after End.
    page.verticalScrollBar()->setValue(0);
    EXPECT_EQ(shownTip(), fullText(1)) << "held for a quarter second after the cell took focus";
}

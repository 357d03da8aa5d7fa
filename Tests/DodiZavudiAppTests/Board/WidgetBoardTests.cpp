/*
 * Tests the widget board on a real window, wired to the board store and the dashboard store. The
 * fixture applies one answer for the overview and the sleep page, and each test then makes a board
 * for one page. Edits go from the tile board or the context menu into the board store, and the
 * tests read them back there or, after the quiet time, from the saver. Clicks end in the dashboard
 * store as an open focus or a requested page. Texts are expected as bare keys, since the board's
 * keys show as themselves.
 */
#include "BoardTestSupport.h"

#include "DodiZavudiApp/Board/FamilyWidgetCard.h"
#include "DodiZavudiApp/Board/WidgetBoard.h"

#include "BramwickUI/Board/EditTile.h"
#include "BramwickUI/Board/TileBoard.h"
#include "BramwickUI/Text/CSSText.h"
#include "DodiZavudiUI/Dashboard/Cards/SectionCard.h"
#include "TestSupport/AccessibleLookup.h"

#include <QMenu>

using namespace BoardTest;
using DodiZavudiApp::FamilyWidgetCard;
using DodiZavudiApp::WidgetBoard;
using DodiZavudiApp::WidgetBoardPlan;
using Page = DashboardPageID;

namespace {

class WidgetBoardTest : public BoardFixture {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        // The overview has training hidden in the middle of its order, and the sleep page has its
        // section hidden at the end. The respiratory rate is visible on both pages but has no
        // data, so it tells the normal view from edit mode.
        apply({small(u"kpi.sleep"_s, u"sleep"_s), empty(u"kpi.respiratoryRate"_s, u"sleep"_s),
               large(u"section.sleep"_s, u"sleep"_s), large(u"training"_s, u"workout"_s)},
              {{u"overview"_s, pageLayout({u"kpi.sleep"_s, u"training"_s, u"kpi.respiratoryRate"_s}, {u"training"_s})},
               {u"sleep"_s,
                pageLayout({u"kpi.sleep"_s, u"kpi.respiratoryRate"_s, u"section.sleep"_s}, {u"section.sleep"_s})}});
    }

    // The board is sized before the window is shown, and a second call replaces the board of the
    // first.
    WidgetBoard& make(Page page)
    {
        view = std::make_unique<WidgetBoard>(
            board, *store, page, [](auto) {}, &host.window);
        view->resize(1200, 800);
        host.show();
        return *view;
    }
    // The kit's board the widget board shows its tiles on.
    static BramwickUI::TileBoard* tiles(const WidgetBoard& shown) { return shown.findChild<BramwickUI::TileBoard*>(); }

    QStringList menuTexts(const WidgetView& widget)
    {
        // The caller owns the returned menu, so it is held in a unique_ptr and goes at the end of
        // the call without ever being opened.
        std::unique_ptr<QMenu> menu(view->menu(widget, nullptr));
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << action->text();
        return texts;
    }

    // A text that matches no action triggers nothing and reports nothing, so callers have to check
    // the effect themselves.
    void runMenu(const WidgetView& widget, const QString& text)
    {
        std::unique_ptr<QMenu> menu(view->menu(widget, nullptr));
        for (QAction* action : menu->actions())
            if (action->text() == text)
                action->trigger();
    }

    // The host stands before the view so that the view is destroyed first. In the reverse order
    // the window would delete the board as its child and the unique_ptr would delete it again.
    UITest::Host host{QSize(1200, 800)};
    std::unique_ptr<WidgetBoard> view;
};

} // namespace

TEST_F(WidgetBoardTest, ShowsTheVisibleWidgetsWithDataAndInEditModeEveryOneOfThePage)
{
    WidgetBoard& shown = make(Page::sleep);
    EXPECT_EQ(tiles(shown)->shownIds(), QStringList{u"kpi.sleep"_s}) << "hidden and empty widgets stay off";
    // The board follows the store's edit mode by itself; the same widget now shows all three ids
    // without being made again.
    board.setEditing(true);
    EXPECT_EQ(tiles(shown)->shownIds(), (QStringList{u"kpi.sleep"_s, u"kpi.respiratoryRate"_s, u"section.sleep"_s}));
    auto* card = TestSupport::shownChild<FamilyWidgetCard>(shown.tile(u"kpi.respiratoryRate"_s));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(TestSupport::widgetNamed<BramwickUI::CSSText>(card, u"macos.widgets.noData"_s)) << "the figure";
    EXPECT_EQ(shown.tile(u"section.sleep"_s)->kind(), WidgetBoardPlan::Tile::placeholder) << "no answer yet";
    EXPECT_EQ(tiles(shown)->tile(u"section.sleep"_s)->spec().span, 0) << "a large widget fills its row";
}

TEST_F(WidgetBoardTest, TheOverviewNeverShowsAWidgetTakenOffItAndAHiddenTileLeavesIt)
{
    WidgetBoard& shown = make(Page::overview);
    board.setEditing(true);
    EXPECT_EQ(tiles(shown)->shownIds(), (QStringList{u"kpi.sleep"_s, u"kpi.respiratoryRate"_s}));
    // Toggling hides the tile. The stored order was sleep, training, respiratory rate; now the
    // tile still visible comes first, followed by the two that are off, which are also the hidden
    // list.
    tiles(shown)->toggle(u"kpi.sleep"_s);
    EXPECT_EQ(board.pageLayout(Page::overview),
              pageLayout({u"kpi.respiratoryRate"_s, u"kpi.sleep"_s, u"training"_s}, {u"kpi.sleep"_s, u"training"_s}));
    EXPECT_EQ(tiles(shown)->shownIds(), QStringList{u"kpi.respiratoryRate"_s});
    EXPECT_TRUE(saver.saves.isEmpty()) << "saved after the quiet time";
    // The clock is moved by hand, so nothing is saved before this call, and the single edit gives
    // exactly one save that equals the store's layout.
    settle();
    ASSERT_EQ(saver.saves.size(), 1);
    EXPECT_EQ(saver.saves.first().page(Page::overview), board.pageLayout(Page::overview));
}

TEST_F(WidgetBoardTest, OnAnotherPageHiddenTilesShowInEditModeAndEditsPassThrough)
{
    WidgetBoard& shown = make(Page::sleep);
    board.setEditing(true);
    EXPECT_TRUE(tiles(shown)->tileLayout().isHidden(u"section.sleep"_s));
    // The tile was hidden, so this toggle shows it again. The hidden list becomes empty and the
    // order stays, because this page keeps hidden tiles in their places.
    tiles(shown)->toggle(u"section.sleep"_s);
    EXPECT_EQ(board.pageLayout(Page::sleep),
              pageLayout({u"kpi.sleep"_s, u"kpi.respiratoryRate"_s, u"section.sleep"_s}, {}));
}

TEST_F(WidgetBoardTest, TheContextMenuOpensHidesAndStartsCustomising)
{
    make(Page::sleep);
    // The menu is built from the widget passed in, so a fresh copy with the same id serves as well
    // as the one applied in the set-up.
    const WidgetView sleep = small(u"kpi.sleep"_s, u"sleep"_s);
    EXPECT_EQ(menuTexts(sleep),
              (QStringList{u"macos.widgets.openFocus"_s, u"macos.widgets.hide"_s, u"macos.widgets.customizeMenu"_s}));
    EXPECT_EQ(
        menuTexts(large(u"training"_s, u"workout"_s)),
        (QStringList{u"macos.widgets.openTraining"_s, u"macos.widgets.hide"_s, u"macos.widgets.customizeMenu"_s}));

    runMenu(sleep, u"macos.widgets.hide"_s);
    // The newly hidden id goes to the end of the hidden list, behind the section that was hidden
    // from the start.
    EXPECT_EQ(board.pageLayout(Page::sleep).hidden, (QList<QString>{u"section.sleep"_s, u"kpi.sleep"_s}));
    runMenu(sleep, u"macos.widgets.customizeMenu"_s);
    EXPECT_TRUE(board.editing());
}

TEST_F(WidgetBoardTest, AClickOpensTheFocusOrTrainingButNothingWhileEditing)
{
    WidgetBoard& shown = make(Page::overview);
    auto* card = TestSupport::shownChild<FamilyWidgetCard>(shown.tile(u"kpi.sleep"_s));
    ASSERT_NE(card, nullptr);
    // Editing is switched on first, so the click must leave the focus closed; the same click after
    // editing ends shows that the card itself works.
    board.setEditing(true);
    UITest::click(card);
    EXPECT_EQ(store->focus().open(), std::nullopt);
    board.setEditing(false);
    // The card is looked up again, so the test does not depend on the tile keeping its card when
    // edit mode ends.
    card = TestSupport::shownChild<FamilyWidgetCard>(shown.tile(u"kpi.sleep"_s));
    UITest::click(card);
    EXPECT_EQ(store->focus().open(), ChartSectionID::sleep);
    EXPECT_EQ(store->focus().tab(), u"duration"_s);

    // Training is hidden on the overview and has no tile to click, so open is called directly. It
    // asks for the workout page instead of opening a focus.
    shown.open(large(u"training"_s, u"workout"_s));
    EXPECT_EQ(store->requestedPage(), Page::workout);
}

// A small card takes a new figure in place; only a widget that gained or lost a part gets a new card.
TEST_F(WidgetBoardTest, ANewAnswerReplacesOnlyTheTilesWhoseWidgetChangedItsParts)
{
    WidgetBoard& shown = make(Page::sleep);
    // Edit mode keeps the widget without data on the board, so its card can be compared before and
    // after the answer.
    board.setEditing(true);
    QWidget* kept = TestSupport::shownChild(shown.tile(u"kpi.respiratoryRate"_s));
    QWidget* updated = TestSupport::shownChild(shown.tile(u"kpi.sleep"_s));
    WidgetView sleep = small(u"kpi.sleep"_s, u"sleep"_s);
    sleep.value = u"8 h 01 min"_s;
    // The lambda captures by reference, so every call sends sleep as it stands at that moment, and
    // the steps below add one change each.
    const auto answer = [&] {
        apply({sleep, empty(u"kpi.respiratoryRate"_s, u"sleep"_s), large(u"section.sleep"_s, u"sleep"_s)},
              {{u"sleep"_s, pageLayout({u"kpi.sleep"_s, u"kpi.respiratoryRate"_s, u"section.sleep"_s})}});
    };
    answer();
    EXPECT_EQ(TestSupport::shownChild(shown.tile(u"kpi.respiratoryRate"_s)), kept);
    EXPECT_EQ(TestSupport::shownChild(shown.tile(u"kpi.sleep"_s)), updated);
    auto* card = TestSupport::shownChild<FamilyWidgetCard>(shown.tile(u"kpi.sleep"_s));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(TestSupport::widgetNamed<BramwickUI::CSSText>(card, u"8 h 01 min"_s)) << "the new figure";

    sleep.trendText.reset();
    answer();
    EXPECT_EQ(TestSupport::shownChild(shown.tile(u"kpi.sleep"_s)), updated) << "the card leaves its trend out";
    // Losing the spark is the one change here that a card refuses, so the tile has to hold a
    // different widget afterwards, again a family card.
    sleep.spark.reset();
    answer();
    EXPECT_NE(TestSupport::shownChild(shown.tile(u"kpi.sleep"_s)), updated);
    EXPECT_TRUE(TestSupport::shownChild<FamilyWidgetCard>(shown.tile(u"kpi.sleep"_s)));
}

TEST_F(WidgetBoardTest, AnAnswersSectionShowsAsItsSectionCardAndTheBoardFollowsThePage)
{
    // The recorded answer is loaded first, because a section tile shows its card only when the
    // answer contains the section; without it the tile would be a placeholder.
    loadWith(recorded());
    WidgetView section = large(u"section.sleep"_s, u"sleep"_s);
    section.section = u"sleep"_s;
    apply({section}, {{u"sleep"_s, pageLayout({u"section.sleep"_s})}, {u"body"_s, pageLayout({})}});
    WidgetBoard& shown = make(Page::sleep);
    auto* card = TestSupport::shownChild<DodiZavudiUI::DashboardSectionCard>(shown.tile(u"section.sleep"_s));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->section().id(), u"sleep"_s);
    // The body page has an empty order, so changing the page has to remove the old tile, and
    // looking it up gives null, while the empty card takes its place.
    shown.setPage(Page::body);
    EXPECT_TRUE(tiles(shown)->showsEmptyCard());
    EXPECT_EQ(shown.tile(u"section.sleep"_s), nullptr);
}

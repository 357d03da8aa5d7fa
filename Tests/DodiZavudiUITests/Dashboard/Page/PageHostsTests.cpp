// What the page hosts over the real stores: the training page and its path bar on the workout page,
// the chart focus opened from a card, the one info popup and where info buttons count.
#include "DodiZavudiUITests/PageTestSupport.h"

#include "BramwickUI/Family/FamilyPageColumn.h"
#include "BramwickUI/Layout/PinnedScrollArea.h"
#include "DodiZavudiUI/Components/FloatingTips.h"
#include "DodiZavudiUI/Components/InfoButton.h"
#include "DodiZavudiUI/Components/InfoPopupLayer.h"
#include "DodiZavudiUI/Dashboard/Cards/ChartCard.h"
#include "DodiZavudiUI/Dashboard/Cards/DayBriefCard.h"
#include "DodiZavudiUI/Dashboard/Charts/SeriesChart.h"
#include "DodiZavudiUI/Dashboard/Focus/ChartFocusContent.h"
#include "DodiZavudiUI/Dashboard/Focus/ChartFocusOverlay.h"
#include "DodiZavudiUI/Dashboard/KPI/KPIStrip.h"
#include "DodiZavudiUI/Dashboard/Page/BoardStack.h"
#include "DodiZavudiUI/Dashboard/Page/DashboardContent.h"
#include "DodiZavudiUI/Dashboard/Page/SectionsGrid.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingPage.h"
#include "DodiZavudiUI/Dashboard/Training/TrainingPathBar.h"
#include "TestSupport/AccessibleLookup.h"
#include "TestSupport/RunTask.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using DodiZavudiKit::ChartSectionID;
using DodiZavudiKit::DashboardPageID;
using namespace Qt::StringLiterals;

namespace {

// Holds the window and the content under test. As members of the derived class they are destroyed
// before the members of the base fixture.
class PageHostsTest : public UITest::PageFixture {
protected:
    // Builds and shows the content first and loads afterwards, so the tests see widgets that came
    // about through the store's changes. The default answer holds a single sleep chart section. A
    // test that needs something in the environment beforehand has to build the content itself.
    void makeContent(std::optional<DashboardPageID> page,
                     const QString& answer = DashboardFixtures::answer(DashboardFixtures::chartSection(u"sleep"_s)))
    {
        DashboardContentOptions options;
        options.showSettings = [](auto) {};
        options.page = page;
        content = new DashboardContent(*store, std::move(options), &host.window);
        content->resize(host.window.size());
        host.show();
        welcomeHidden();
        loadWith(answer);
        settle();
    }
    // The sleep card's chart: what the page's environment values reach.
    static SeriesChart* sleepChart(const DashboardPage* page)
    {
        return TestSupport::widgetNamed<SeriesChart>(page, QStringLiteral("T sleep"));
    }
    // Several turns are needed because handling one layout request can post the next one to the
    // parent, which is handled only in a later turn.
    static void settle()
    {
        for (int turn = 0; turn < 4; ++turn)
            QCoreApplication::processEvents();
    }

    UITest::Host host{QSize(1200, 800)};
    // Owned by the host's window, its parent; null until a test builds the content.
    DashboardContent* content = nullptr;
};

} // namespace

// Follows one training page from the workout page to the sleep page and back. The widget and the
// store's training part must agree on being visible at each stop.
TEST_F(PageHostsTest, TheTrainingPageIsMadeOnceAndHiddenOffTheWorkoutPage)
{
    makeContent(DashboardPageID::workout);
    DashboardPage* page = content->page();
    // findChildren also returns hidden widgets, so a second training page could not go unnoticed
    // by being hidden.
    const QList<TrainingPage*> made = page->findChildren<TrainingPage*>();
    ASSERT_EQ(made.size(), 1);
    TrainingPage* training = made.front();
    EXPECT_TRUE(training->isVisible());
    EXPECT_TRUE(store->training().visible());
    EXPECT_NE(UITest::shownOfType<TrainingPathBar>(page->header()), nullptr) << "the path in place of the title";

    content->setPage(DashboardPageID::sleep, std::nullopt);
    settle();
    EXPECT_FALSE(training->isVisible());
    EXPECT_FALSE(store->training().visible());
    EXPECT_EQ(UITest::shownOfType<TrainingPathBar>(page->header()), nullptr);
    EXPECT_NE(page->grid(), nullptr);

    content->setPage(DashboardPageID::workout, std::nullopt);
    settle();
    // Compares the pointers with those from the start: the page must be the same object, not an
    // equal one built anew.
    EXPECT_EQ(page->findChildren<TrainingPage*>(), made);
    EXPECT_TRUE(training->isVisible());
}

TEST_F(PageHostsTest, ACardsExpandButtonOpensTheFocusAndClosingHandsTheFocusBack)
{
    makeContent(DashboardPageID::sleep);
    auto* card = content->page()->grid()->findChild<ChartCard*>();
    ASSERT_NE(card, nullptr);
    auto* expand =
        TestSupport::widgetNamed<DashboardIconButton>(card, store->text(QStringLiteral("health.focus.open")));
    ASSERT_NE(expand, nullptr);
    expand->trigger();
    settle();
    auto* overlay = UITest::shownOfType<ChartFocusOverlay>(content);
    ASSERT_NE(overlay, nullptr);
    // While the overlay is open, the page beneath must not take input.
    EXPECT_FALSE(content->surface()->isEnabled());
    // Has to be read before closing. The test doesn't rely on a particular number, only on closing
    // making a new request that differs from this one.
    const std::optional<int> before = card->expandFocusRequest();
    auto* close =
        TestSupport::widgetNamed<DashboardIconButton>(overlay, store->text(QStringLiteral("health.focus.close")));
    ASSERT_NE(close, nullptr);
    close->trigger();
    settle();
    // Asks for the base kind of modal and not just the focus overlay, so nothing else may have
    // opened in its place.
    EXPECT_EQ(UITest::shownOfType<DashboardModal>(content), nullptr);
    EXPECT_NE(card->expandFocusRequest(), before);
}

// Checks two things on one page: where the area for info buttons begins, and which store changes
// close an open popup.
TEST_F(PageHostsTest, ThePopupClosesWhenThePeriodChangesAndButtonsCountBelowTheHeader)
{
    makeContent(DashboardPageID::sleep);
    DashboardPage* page = content->page();
    // Tips inside the page close when it scrolls; buttons in the column are cut to the clip area.
    EXPECT_NE(floatingTipRegistryOf(page->scrollArea()->widget()), nullptr);
    EXPECT_TRUE(Environment::of(sleepChart(page)).value(ComponentKeys::infoButtonsClipped));
    const auto* clip = page->findChild<InfoButtonsClipArea*>();
    ASSERT_NE(clip, nullptr);
    // Here the header lies over the scroll area, so the clip area starts lower than the viewport
    // by the header's height. With a viewport at 0 and a header of 180, it would start at 180.
    EXPECT_EQ(clip->geometry().top(),
              page->scrollArea()->viewport()->geometry().top() + int(page->scrollArea()->headerHeight()));

    // Made by hand on the surface and away from any card, so the popup does not depend on what the
    // loaded sections contain.
    auto* button = new InfoButton({QStringLiteral("Hilfe"), QStringLiteral("Text"), QString()},
                                   QStringLiteral("Hilfe"), InfoPopupGeometry::Alignment::leading, content->surface());
    button->move(40, 400);
    button->show();
    button->toggle();
    ASSERT_TRUE(button->isOpen());
    store->toggleSort(QStringLiteral("steps")); // a change outside the reset key
    EXPECT_TRUE(button->isOpen());
    // The popup must close within this call: no event loop turn runs before the check, and the
    // request is not answered either.
    auto days = store->selectDays(30);
    EXPECT_FALSE(button->isOpen());
}

// The content is built here and not by makeContent(), because the hooks must be in the environment
// before the page is made. The test then walks through layout, notice, brief and page switch on
// the same widgets, so later steps depend on the earlier ones.
TEST_F(PageHostsTest, InTheHostsColumnTheBoardPageScrollsShowsItsNoticeAndTheBriefAndSurvivesASwitch)
{
    // Of the hooks, only two are given: one that wraps the header and body in the host's column,
    // and one that supplies the board for a page.
    auto hooks = std::make_shared<DashboardSurfaceHooks>(
        false, std::nullopt, std::nullopt,
        [](QWidget* header, QWidget* body) -> QWidget* { return new BramwickUI::FamilyPageColumn(0, header, body); },
        [](std::optional<DashboardPageID>) -> QWidget* {
            auto* board = new QWidget;
            // Much taller than the window, so the page has something to scroll.
            board->setFixedHeight(3000);
            return board;
        },
        nullptr, nullptr, nullptr, nullptr);
    // Set before the hooks go into the environment, where the content will pick them up.
    hooks->familyPage = true;
    host.environment().set(DashboardKeys::dashboardSurfaceHooks, SurfaceHooksRef(hooks));
    DashboardContentOptions options;
    options.showSettings = [](auto) {};
    options.page = DashboardPageID::sleep;
    content = new DashboardContent(*store, std::move(options), &host.window);
    // Tall enough that the series charts take half the visible height below the header.
    host.window.resize(1200, 1000);
    content->resize(host.window.size());
    host.show();
    welcomeHidden();
    // The extra member makes the answer carry the notice that everything is hidden, which the
    // board has to show.
    loadWith(DashboardFixtures::answer(DashboardFixtures::chartSection(
        QStringLiteral("sleep")), QStringLiteral(R"(,"allHidden":{"text":"Alles verborgen","linkLabel":"Anpassen"})")));
    settle();

    DashboardPage* page = content->page();
    auto* column = page->findChild<BramwickUI::FamilyPageColumn*>();
    ASSERT_NE(column, nullptr);
    BramwickUI::PinnedScrollArea* area = page->scrollArea();
    // Only direct children count, so a scroll area nested deeper in the body could not pass for
    // the column's own.
    ASSERT_EQ(area, column->findChild<BramwickUI::PinnedScrollArea*>(QString(), Qt::FindDirectChildrenOnly))
        << "the page scrolls in the host's column";
    EXPECT_EQ(area->headerHeight(), 0) << "the column's header sits above the area, covering none of it";
    EXPECT_LE(page->header()->mapTo(page, QPoint(0, page->header()->height())).y(), area->mapTo(page, QPoint()).y());
    BoardStack* board = UITest::shownOfType<BoardStack>(page);
    ASSERT_NE(board, nullptr);
    const Environment& environment = Environment::of(board);
    // The expected chart height, worked out from the column since the area itself reports a header
    // height of 0. A column of 1000 with a header of 200 would give 400.
    const double belowHeader = (column->height() - column->headerHeight()) / 2.0;
    // Keeps the value strictly between 252 and 560, so that the check below proves the halving and
    // not one of the rule's limits.
    ASSERT_GT(belowHeader, 252);
    ASSERT_LT(belowHeader, 560);
    EXPECT_NEAR(environment.value(DashboardKeys::seriesChartHeight), belowHeader, 1);
    EXPECT_EQ(environment.value(DashboardKeys::pageViewportSize), QSizeF(area->viewport()->size()));
    EXPECT_NE(floatingTipRegistryOf(area->widget()), nullptr) << "scrolling the column closes floating tips";
    const auto* clip = page->findChild<InfoButtonsClipArea*>();
    ASSERT_NE(clip, nullptr);
    // With no header over the area, nothing is cut off and the clip area is the whole viewport.
    EXPECT_EQ(clip->geometry(), area->viewport()->geometry());

    ASSERT_NE(board->notice(), nullptr);
    EXPECT_TRUE(board->notice()->isVisible());
    EXPECT_FALSE(board->brief()->isVisible());

    // A picked day shows the brief inline and scrolls it to just below the header.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    // The view stands at the bottom at this point, so bringing the brief into place takes a real
    // scroll upwards.
    auto pick = store->selectDay(QStringLiteral("2025-03-01"), std::nullopt, DodiZavudiKit::DashboardSectionID::sleep,
                                                std::nullopt, std::nullopt);
    ASSERT_TRUE(store->showsInlineBrief());
    EXPECT_TRUE(board->brief()->isVisible());
    // Polls for up to two seconds, as the scroll need not be finished when the call returns. The
    // brief's top must come to rest 8 below the viewport's top, give or take 1.
    EXPECT_TRUE(TestSupport::waitUntil(
        [&] { return std::abs(area->mapToViewport(board->brief(), QPointF()).y() - 8) <= 1; }, std::chrono::seconds(2)))
        << area->mapToViewport(board->brief(), QPointF()).y();

    // Another page: the same page and column, the old page's board gone for a new one.
    const QPointer<BoardStack> shownBoard(board);
    content->setPage(DashboardPageID::overview, std::nullopt);
    settle();
    EXPECT_EQ(content->page(), page);
    EXPECT_EQ(page->scrollArea(), area);
    BoardStack* next = UITest::shownOfType<BoardStack>(page);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, shownBoard.data());
    // Both outcomes are fine: the old board may be deleted already or merely hidden.
    EXPECT_TRUE(!shownBoard || !shownBoard->isVisible());
    EXPECT_EQ(area->verticalScrollBar()->value(), 0) << "a new page starts at its top";
}

TEST_F(PageHostsTest, InALowWindowTheHeadersLowerRowsScrollWithThePageAndComeBackWhenThereIsRoom)
{
    makeContent(std::nullopt);
    DashboardPage* page = content->page();
    // True only if every lower row lies inside the given widget. The check for an empty list is
    // needed because all_of is true for no rows at all.
    const auto rowsIn = [page](const QWidget* place) {
        const QList<QWidget*> rows = page->header()->lowerRows();
        return !rows.isEmpty() && std::all_of(rows.cbegin(), rows.cend(),
                                              [place](const QWidget* row) { return place->isAncestorOf(row); });
    };
    ASSERT_TRUE(rowsIn(page->header())) << "with room, the whole header stays pinned";

    // Lower than twice the title row: the rows below it would cover most of the page.
    host.window.resize(1200, 150);
    content->resize(host.window.size());
    settle();
    EXPECT_TRUE(rowsIn(page->scrollArea()->widget()));
    // The rows must have left the header, not just be found in the scroll area as well.
    EXPECT_FALSE(page->header()->isAncestorOf(page->header()->lowerRows().first()));
    const QList<DashboardButton*> periods = periodButtons(page);
    ASSERT_FALSE(periods.isEmpty() || periods.contains(nullptr));
    EXPECT_TRUE(page->header()->isAncestorOf(periods.first())) << "the title row stays pinned";

    // With ample height again, the same rows must return to the header, so the move works in both
    // directions.
    host.window.resize(1200, 1600);
    content->resize(host.window.size());
    settle();
    EXPECT_TRUE(rowsIn(page->header()));
}

// The page decides by the header's full height whether its lower rows scroll: measured otherwise once
// they scroll, the headline tiles laid out wider than the header's column, the rows would come back
// into a header they do not fit, and leave it again at the next layout.
TEST_F(PageHostsTest, TheHeadersFullHeightIsTheSameWhereverItsLowerRowsAre)
{
    // Eight tiles make the headline strip wide enough for its wrapping to depend on the width,
    // which is where a wrong measure would show.
    QStringList kpis;
    for (int i = 0; i < 8; ++i)
        kpis << uR"({"id":"k%1","label":"Schlaf","value":"7 h","group":"sleep"})"_s.arg(i);
    // The replacement relies on the fixture writing an empty list exactly as "kpis":[]. If that
    // text changed, nothing would be replaced, and the check for a shown strip below would stop
    // the test.
    makeContent(DashboardPageID::overview, DashboardFixtures::answer(DashboardFixtures::chartSection(u"sleep"_s))
                                               .replace(u"\"kpis\":[]"_s, u"\"kpis\":["_s + kpis.join(u',') + u"]"_s));
    StickyHeader* header = content->page()->header();
    ASSERT_NE(UITest::shownOfType<KPIStrip>(header), nullptr);
    // Full height by width, measured at 19 widths from 500 to 1400 while the rows are still in the
    // header.
    QMap<int, int> pinned;
    for (int width = 500; width <= 1400; width += 50)
        pinned.insert(width, header->fullHeightForWidth(width));

    host.window.resize(1200, 150);
    content->resize(host.window.size());
    settle();
    ASSERT_FALSE(header->isAncestorOf(header->lowerRows().first())) << "the rows scroll";
    // Asks for the same widths now that the rows are in the scroll area; a failure names the
    // width.
    for (auto it = pinned.cbegin(); it != pinned.cend(); ++it)
        EXPECT_EQ(header->fullHeightForWidth(it.key()), it.value()) << it.key();
}

// A load must not push the rows out of the header just because its busy line makes the header a
// little taller.
TEST_F(PageHostsTest, ALoadsBusyLineMovesNoneOfTheHeadersRows)
{
    makeContent(DashboardPageID::overview);
    DashboardPage* page = content->page();
    StickyHeader* header = page->header();
    const auto rowsPinned = [header] { return header->isAncestorOf(header->lowerRows().first()); };
    // Just low enough that the header with a busy line would cover more than half of the page.
    const int full = header->fullHeightForWidth(page->width());
    // Keeps what the window needs around the page and gives the page 2 * full + 20. For a full
    // height of 300 that is 620, half of it 310: the header fits with 10 to spare, but not with a
    // busy line added.
    host.window.resize(1200, host.window.height() - page->height() + 2 * full + 20);
    content->resize(host.window.size());
    settle();
    ASSERT_TRUE(rowsPinned());

    auto load = store->load();
    settle();
    ASSERT_TRUE(store->loading());
    // Guards the setup: if the busy line added 10 or less, the rows would stay for the ordinary
    // reason and the next check would prove nothing.
    ASSERT_GT(header->fullHeightForWidth(page->width()), page->height() / 2) << "the busy line shows";
    EXPECT_TRUE(rowsPinned());
    // Ends the load, after which the rows must still be in place without the busy line.
    Fake::answerJSON(last(u"dashboard.view"_s), DashboardFixtures::answer(DashboardFixtures::chartSection(u"sleep"_s)));
    settle();
    EXPECT_FALSE(store->loading());
    EXPECT_TRUE(rowsPinned());
}

TEST_F(PageHostsTest, APageSwitchKeepsTheHeaderAndItsFocusedPeriod)
{
    makeContent(DashboardPageID::overview);
    // A widget has the keyboard focus only in the active window, so without this hasFocus() could
    // stay false.
    QApplication::setActiveWindow(&host.window);
    StickyHeader* header = content->page()->header();
    const QList<DashboardButton*> periods = periodButtons(header);
    ASSERT_FALSE(periods.isEmpty() || periods.contains(nullptr));
    const auto selected =
        std::find_if(periods.begin(), periods.end(), [](auto* p) { return p->isAccessibleSelected(); });
    ASSERT_NE(selected, periods.end());
    DashboardButton* period = *selected;
    // Takes whichever end of the row is not selected. With a single period both would be the same
    // button, which the next check rules out.
    DashboardButton* other = period == periods.first() ? periods.last() : periods.first();
    ASSERT_NE(other, period);
    // Tabbing into the periods lands on the selected one.
    period->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(period->hasFocus());

    content->setPage(DashboardPageID::sleep, QStringLiteral("Schlafseite"));
    settle();
    EXPECT_EQ(content->page()->header(), header);
    // Compares the button pointers: had the header rebuilt its periods, the focus would have been
    // lost with the old ones.
    EXPECT_EQ(periodButtons(header), periods);
    EXPECT_TRUE(period->hasFocus());
    const QList<QLabel*> labels = header->findChildren<QLabel*>();
    // Looks for the title among the labels shown within the header, so a hidden label with the
    // right text does not count.
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) {
        return label->isVisibleTo(header) && label->text() == QStringLiteral("Schlafseite");
    })) << "the new page's title";

    // The kept periods follow the store on the new page.
    store->preselect(other->property("days").toLongLong());
    EXPECT_TRUE(other->isAccessibleSelected());
    EXPECT_FALSE(period->isAccessibleSelected());
}

/*
 * Drives the dashboard's content widget through its states: first load, onboarding, the page, and
 * a modal above it. Tests start a load, then answer or fail the latest view request by hand, which
 * lets them look at the widget while the request is still open. Requests to open a dialog or to
 * scroll go through the content or the store, and the result is read from the shown name, the
 * modal choice, the grid or the scroll target. The last test builds the page without the content
 * around it, to pass in a clock it can advance.
 */
#include "DodiZavudiUITests/PageTestSupport.h"

#include "BramwickUI/Layout/PinnedScrollArea.h"
#include "DodiZavudiUI/Components/DashboardModal.h"
#include "DodiZavudiUI/Dashboard/Charts/SeriesChart.h"
#include "DodiZavudiUI/Dashboard/Page/DashboardContent.h"
#include "DodiZavudiUI/Dashboard/Page/SectionsGrid.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardButton.h"

#include "DodiZavudiKit/Backends/RPCError.h"
#include "DodiZavudiUI/Dashboard/Style/DashboardText.h"
#include "TestSupport/ManualClock.h"
#include "TestSupport/RunTask.h"

#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace DodiZavudiUI;
using DodiZavudiKit::ChartSectionID;
using DodiZavudiKit::DashboardPageID;

namespace {

class ContentTest : public UITest::PageFixture {
protected:
    // Takes the options by value and moves them on, so a test sets everything up before the call.
    // The new content is a child of the host's window, which owns it; the member is only a way to
    // reach it.
    DashboardContent* makeContent(DashboardContentOptions options = {})
    {
        // Tests that do not look at settings may leave this callback out; it is then filled with
        // one that does nothing.
        if (!options.showSettings)
            options.showSettings = [](auto) {};
        content = new DashboardContent(*store, std::move(options), &host.window);
        host.window.resize(1200, 900);
        content->resize(host.window.size());
        host.show();
        return content;
    }

    DashboardModal* shownModal() const { return UITest::shownOfType<DashboardModal>(content); }

    UITest::Host host{QSize(1200, 900)};
    DashboardContent* content = nullptr;
};

// The text begins with a comma because it is spliced in behind the members the answer already has.
// It offers a comparison but has no active one.
const QString compareOffer = QStringLiteral(
    R"(,"compare":{"dialog":{"live":"l","liveFrom":"a","liveTo":"b","locale":"en","options":[{"kind":"previous","label":"Previous","disabled":false}]}})");

// The two sections made with true share a row on a wide page, so the grid reads "sleep+body",
// "vitals", "dayTable". On a narrow page the same answer gives four separate cards.
QString sections()
{
    using namespace DashboardFixtures;
    return chartSection(QStringLiteral("sleep"), true) + QLatin1Char(',') +
                        chartSection(QStringLiteral("body"), true) + QLatin1Char(',') +
                                     chartSection(QStringLiteral("vitals")) + QLatin1Char(',') +
                                                  dayTableSection(QString());
}

// The answer with a headline number that leads to the vitals card.
QString withVitalsKPI(QString answer)
{
    // This is a plain text replacement: it depends on the fixture writing an empty list exactly as
    // "kpis":[]. If that spelling changes, nothing is replaced and the tests lose their headline
    // number without an error here.
    return answer.replace(QStringLiteral(R"("kpis":[])"),
        QStringLiteral(R"("kpis":[{"id":"v","label":"Pulse","value":"57","group":"vitals","targetSection":"vitals"}])"));
}

} // namespace

TEST_F(ContentTest, FirstLoadStandsInUntilWelcomeAndAnswerAreThere)
{
    makeContent();
    EXPECT_EQ(content->shownName(), QStringLiteral("firstLoad"));
    welcome(false);
    ASSERT_EQ(store->welcome(), DodiZavudiKit::WelcomeState::shown);
    // The welcome is due, but no onboarding action was given and no answer has arrived, so the
    // loading text stays. The next test differs in giving the action.
    EXPECT_EQ(content->shownName(), QStringLiteral("firstLoad"));
    EXPECT_NE(UITest::oneShownNamed<DashboardText>(content, store->text(QStringLiteral("health.loading"))), nullptr);
}

TEST_F(ContentTest, TheOnboardingPlaceholderShowsWhenTheHostGivesItsAction)
{
    DashboardContentOptions options;
    int shown = 0;
    // This action is what makes the difference: with it the same welcome state leads to the
    // onboarding placeholder instead of the first load.
    options.showOnboarding = [&] { ++shown; };
    makeContent(std::move(options));
    welcome(false);
    EXPECT_EQ(content->shownName(), QStringLiteral("onboarding"));
    UITest::click(content->findChild<OnboardingPlaceholder*>()->findChild<DashboardButton*>());
    EXPECT_EQ(shown, 1);
}

TEST_F(ContentTest, AFailedFirstLoadOffersARetryDisabledWhileLoading)
{
    makeContent();
    welcomeHidden();
    // The task is kept in a variable while its request is open. The load sends its request before
    // it first waits, so the request can be looked up on the very next line.
    auto task = store->load();
    TestSupport::FakeDashboardBackend::fail(last(QStringLiteral("dashboard.view")),
                                                 DodiZavudiKit::RPCError(-3, QStringLiteral("Timeout")));
    ASSERT_TRUE(store->loadError());
    EXPECT_EQ(content->shownName(), QStringLiteral("firstLoad"));
    EXPECT_NE(UITest::oneShownNamed<DashboardText>(content, *store->loadError()), nullptr);
    auto* retry = UITest::oneShownNamed<DashboardButton>(content, store->text(QStringLiteral("macos.action.retry")));
    ASSERT_NE(retry, nullptr);
    // Pressing retry starts a second load, so the latest view request is now a new one and the
    // answer below belongs to it. The button is the same widget throughout and only changes to
    // disabled.
    UITest::click(retry);
    EXPECT_TRUE(store->loading());
    EXPECT_FALSE(retry->controlEnabled());
    Fake::answerJSON(last(QStringLiteral("dashboard.view")), DashboardFixtures::answer(sections()));
    EXPECT_EQ(content->shownName(), QStringLiteral("page"));
}

TEST_F(ContentTest, TheCompareDialogDisablesThePage_editingClosesIt)
{
    makeContent();
    welcomeHidden();
    loadWith(DashboardFixtures::answer(sections(), compareOffer));
    content->openCompare();
    ASSERT_EQ(content->modalChoice().kind, DashboardModalChoice::Kind::compare);
    ASSERT_NE(shownModal(), nullptr);
    EXPECT_FALSE(content->surface()->isEnabled());
    // The chart focus is opened while the dialog is up. The choice stays with the dialog, which
    // takes precedence over the focus.
    auto opening = store->focus().open(ChartSectionID::sleep, QStringLiteral("duration"));
    EXPECT_EQ(content->modalChoice().kind, DashboardModalChoice::Kind::compare);
    // Editing closes the compare dialog, and the store closes the chart focus with it.
    auto editing = store->startEditing();
    EXPECT_FALSE(content->compareOpen());
    EXPECT_EQ(content->modalChoice().kind, DashboardModalChoice::Kind::none);
    EXPECT_EQ(shownModal(), nullptr);
    EXPECT_TRUE(content->surface()->isEnabled());
}

TEST_F(ContentTest, TheChartFocusShowsOnceTheCompareDialogCloses)
{
    makeContent();
    welcomeHidden();
    loadWith(DashboardFixtures::answer(sections(), compareOffer));
    content->openCompare();
    auto opening = store->focus().open(ChartSectionID::sleep, QStringLiteral("duration"));
    ASSERT_EQ(content->modalChoice().kind, DashboardModalChoice::Kind::compare);
    // A click on the scrim dismisses the dialog.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), content->mapToGlobal(QPointF(4, 4)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The event goes straight to the modal and is handled before the call returns, so the new
    // choice can be checked at once. The point (4, 4) lies in the corner, away from the dialog
    // itself.
    QCoreApplication::sendEvent(shownModal(), &press);
    EXPECT_EQ(content->modalChoice().kind, DashboardModalChoice::Kind::focus);
    // Looked up again instead of reusing the dialog's pointer, since the focus that was waiting is
    // now what the modal shows.
    ASSERT_NE(shownModal(), nullptr);
    EXPECT_FALSE(content->surface()->isEnabled());
    store->focus().close(true);
    EXPECT_EQ(shownModal(), nullptr);
    EXPECT_TRUE(content->surface()->isEnabled());
}

TEST_F(ContentTest, WithoutACompareModelTheRequestShowsNothing)
{
    makeContent();
    welcomeHidden();
    loadWith(DashboardFixtures::answer(sections()));
    // The same call opens a dialog when the answer carries a compare model. Here it must leave no
    // modal behind and must not disable the surface either.
    content->openCompare();
    EXPECT_EQ(shownModal(), nullptr);
    EXPECT_TRUE(content->surface()->isEnabled());
}

TEST_F(ContentTest, CardsAreKeptAcrossAnswersBySectionId)
{
    makeContent();
    welcomeHidden();
    loadWith(DashboardFixtures::answer(sections()));
    SectionsGrid* grid = content->page()->grid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->children(),
              (QStringList{QStringLiteral("sleep+body"), QStringLiteral("vitals"), QStringLiteral("dayTable")}));
    SectionCard* vitals = grid->card(QStringLiteral("vitals"));
    ASSERT_NE(vitals, nullptr);
    // Only the title of one section changes, and its id stays the same. The grid and the card must
    // therefore be the very same objects, with the card showing the new title.
    loadWith(DashboardFixtures::answer(sections()).replace(QStringLiteral("T vitals"), QStringLiteral("Vitals now")));
    EXPECT_EQ(content->page()->grid(), grid);
    EXPECT_EQ(grid->card(QStringLiteral("vitals")), vitals);
    EXPECT_EQ(vitals->title(), QStringLiteral("Vitals now"));
}

TEST_F(ContentTest, ANarrowPageStacksEveryCard_andLoadingDimsTheGrid)
{
    makeContent();
    welcomeHidden();
    loadWith(DashboardFixtures::answer(sections()));
    content->resize(819, 900);
    // Lets the resize and the layout work it queues run before the grid is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(content->page()->grid()->children(),
              (QStringList{QStringLiteral("sleep"), QStringLiteral("body"), QStringLiteral("vitals"), QStringLiteral("dayTable")}));
    auto task = store->load();
    // While the load is open the grid lets mouse events pass through, so its cards cannot be
    // clicked; the answer takes that back.
    EXPECT_TRUE(content->page()->grid()->testAttribute(Qt::WA_TransparentForMouseEvents));
    Fake::answerJSON(last(QStringLiteral("dashboard.view")), DashboardFixtures::answer(sections()));
    EXPECT_FALSE(content->page()->grid()->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(ContentTest, ARequestForASectionElsewhereAsksTheHost_andIsCarriedOutAfterTheSwitch)
{
    QList<DashboardPageID> asked;
    DashboardContentOptions options;
    options.page = DashboardPageID::sleep;
    // The host switches pages from within the callback, before the request returns. The content
    // member is still null when this lambda is written, which is fine because it is read only when
    // a request comes.
    options.onSelectPage = [&](DashboardPageID page) {
        asked << page;
        content->setPage(page, std::nullopt);
    };
    makeContent(std::move(options));
    welcomeHidden();
    loadWith(withVitalsKPI(DashboardFixtures::answer(sections())));
    // The headline number points to the vitals section, which is not on the sleep page, so the
    // host is asked for the vitals page.
    store->focusKPI(QStringLiteral("v"));
    EXPECT_EQ(asked, QList<DashboardPageID>{DashboardPageID::vitals});
    EXPECT_EQ(content->page()->page(), DashboardPageID::vitals);
    // The target is cleared once the scroll has been carried out, which may take some turns of the
    // event loop after the switch.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !store->scrollTarget(); }, std::chrono::seconds(2)));

    // The day table is on this page too: it scrolls in place without asking.
    store->showDayTable();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(store->scrollTarget(), std::nullopt);
}

TEST_F(ContentTest, AHostThatDoesNotSwitchLeavesTheRequestToBeCarriedOutInPlace)
{
    int asked = 0;
    DashboardContentOptions options;
    options.page = DashboardPageID::sleep;
    // Counts the question but leaves the page as it is. The content must not wait for a switch
    // that never comes, so the target is still cleared below.
    options.onSelectPage = [&](DashboardPageID) { ++asked; };
    makeContent(std::move(options));
    welcomeHidden();
    loadWith(withVitalsKPI(DashboardFixtures::answer(sections())));
    store->focusKPI(QStringLiteral("v"));
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return !store->scrollTarget(); }, std::chrono::seconds(2)));
    // An equal request later is not lost.
    store->clearKPIFocus();
    store->focusKPI(QStringLiteral("v"));
    // The first request was used up, so the same one counts as new and the host is asked a second
    // time.
    EXPECT_EQ(asked, 2);
}

TEST_F(ContentTest, AScrollRequestBringsTheCardJustBelowTheStickyHeader)
{
    makeContent();
    welcomeHidden();
    QString many;
    // Five chart cards stand above the day table, so it starts well down the page and there is a
    // distance to scroll.
    for (const char* id : {"sleep", "body", "activity", "nutrition", "vitals"})
        many += DashboardFixtures::chartSection(QString::fromLatin1(id)) + QLatin1Char(',');
    loadWith(DashboardFixtures::answer(many + DashboardFixtures::dayTableSection(QString())));
    // The chart cards' layouts settle one level per turn of the event loop.
    for (int turn = 0; turn < 8; ++turn)
        QCoreApplication::processEvents();
    BramwickUI::PinnedScrollArea* area = content->page()->scrollArea();
    ASSERT_NE(area, nullptr);
    ASSERT_GT(area->headerHeight(), 0);
    store->showDayTable();
    SectionCard* table = content->page()->grid()->card(QStringLiteral("dayTable"));
    const double top = area->mapToViewport(table, QPointF(0, 0)).y();
    const bool atEnd = area->verticalScrollBar()->value() == area->verticalScrollBar()->maximum();
    // The card's top should lie 12 below the header, give or take 1: with a header of 100 that is
    // 111 to 113. If too little content follows the table to lift it that far, standing at the end
    // of the scroll range is accepted instead.
    EXPECT_TRUE(std::abs(top - (area->headerHeight() + 12)) <= 1 || atEnd) << top << " header " << area->headerHeight();
    // Needed beside the check above: on a page that cannot scroll, value and maximum are both 0
    // and count as the end.
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
}

TEST_F(ContentTest, ThePageArmsAnnouncementsAThirdOfASecondAfterItFirstShows)
{
    Platform::ManualClock clock;
    welcomeHidden();
    loadWith(DashboardFixtures::answer(sections()));
    DashboardPageOptions options;
    options.showSettings = [](auto) {};
    options.openCompare = [] {};
    // Built directly so that the manual clock can be handed in. The callbacks and the view, which
    // the other tests leave to the content, are therefore set here.
    auto* page = new DashboardPage(*store, std::move(options), clock, &host.window);
    page->setView(*store->view());
    page->resize(1200, 900);
    host.show();
    page->show();
    // What the page's cards see.
    auto* chart = TestSupport::widgetNamed<SeriesChart>(page, QStringLiteral("T sleep"));
    ASSERT_NE(chart, nullptr);
    // Reads the value anew at each call, from the environment of a chart inside the page rather
    // than from the page itself.
    const auto armed = [&] { return Environment::of(chart).value(DashboardKeys::announcementsArmed); };
    EXPECT_FALSE(armed());
    // No real time passes: 299 ms is still too early, and the one that follows makes 300.
    clock.advance(std::chrono::milliseconds(299));
    EXPECT_FALSE(armed());
    clock.advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(armed());
    EXPECT_EQ(Environment::of(chart).value(DashboardKeys::seriesChartHeight), 252);
}

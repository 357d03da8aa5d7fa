/*
 * Checks that the dashboard store and its chart focus store stay in step. The period and the
 * selected tab are shared between them, a new dashboard answer reloads the open section, and the
 * consent answer releases a held request. Requests go to a fake backend, and each test answers
 * them by hand in the order they are sent.
 */
#include "ChartFocusFixtures.h"
#include "DashboardStoreFixture.h"

#include "DodiZavudiKit/App/Consent/OnlineConsent.h"

using namespace DodiZavudiKit;
using namespace DashboardFixtures;
using namespace Qt::StringLiterals;

TEST_F(DashboardStoreTest, FocusFollowsTheDashboardPeriodTabAndLoads)
{
    loadWith(answer(chartSection(u"sleep"_s) + u","_s + chartSection(u"workoutChart"_s, false, u"workout"_s), {}, 30));
    store->preselect(30);
    ChartFocusStore& focus = store->focus();
    EXPECT_EQ(focus.query().days, 30);

    // The workout chart belongs to another page, so opening it asks the dashboard for that page
    // and leaves the focus closed.
    auto redirected = focus.open(ChartSectionID::workoutChart, u"a"_s);
    EXPECT_EQ(store->requestedPage(), DashboardPageID::workout);
    EXPECT_EQ(focus.open(), std::nullopt);

    auto opened = focus.open(ChartSectionID::sleep, u"a"_s);
    Fake::answerJSON(lastCall(u"chart.focus"_s), ChartFocusFixtures::focus(u"sleep"_s, u"a"_s, 2, u"all"_s));
    auto select = focus.selectTab(u"b"_s);
    Fake::answerJSON(lastCall(u"chart.focus"_s), ChartFocusFixtures::focus(u"sleep"_s, u"b"_s, 1, u"all"_s));
    // A tab chosen in the focus is written back to the dashboard, which is why the reload below
    // asks for b.
    EXPECT_EQ(store->selectedTab(ChartSectionID::sleep)->id, u"b"_s);

    // A new dashboard answer reloads the open section with the dashboard's tab and a reset zoom.
    const qsizetype loads = backend.count(u"chart.focus"_s);
    loadWith(answer(chartSection(u"sleep"_s), {}, 30));
    EXPECT_EQ(lastCall(u"chart.focus"_s)->params.ifObject()->value(u"days"_s), JSONValue(30));
    ASSERT_EQ(backend.count(u"chart.focus"_s), loads + 1);
    EXPECT_EQ(lastCall(u"chart.focus"_s)->params.ifObject()->value(u"tab"_s), JSONValue(u"b"_s));
}

TEST_F(DashboardStoreTest, FocusExtrasWaitForTheOnlineAnswer)
{
    loadWith(answer(chartSection(u"workoutChart"_s, false, u"workout"_s)));
    ChartFocusStore& focus = store->focus();
    // Without this callback the focus opens the workout chart itself instead of handing over to
    // the workout page, so chart.focus is requested.
    focus.onOpenTraining = nullptr;
    auto opened = focus.open(ChartSectionID::workoutChart, u"a"_s);
    Fake::answerJSON(lastCall(u"chart.focus"_s), ChartFocusFixtures::workoutFocus(u"w1"_s, u"k1"_s));
    EXPECT_EQ(backend.count(u"workout.extras"_s), 0);
    // Answering stores the consent and sends the extras request that was held back, exactly once.
    auto answered = store->answerOnlineConsent(true, {});
    EXPECT_TRUE(OnlineConsent::isAnswered(defaults));
    EXPECT_EQ(backend.count(u"workout.extras"_s), 1);
}

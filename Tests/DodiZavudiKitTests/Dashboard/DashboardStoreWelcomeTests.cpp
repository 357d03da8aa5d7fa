/*
 * Drives a DashboardStore over the fixture's fake backend, with the test playing the core. A step
 * starts a store task, picks the newest recorded call of a method by name, answers or fails it,
 * and then reads the store's state. The order of the answers is therefore part of each scenario: a
 * follow-up request can be answered only once the answer before it has let the store go on.
 */
#include "DashboardStoreFixture.h"

#include "TestSupport/RunTask.h"

using namespace DodiZavudiKit;
using namespace DashboardFixtures;
using namespace Qt::StringLiterals;

TEST_F(DashboardStoreTest, WelcomeFollowsTheCoreUnlessDecidedMeanwhile)
{
    struct Case {
        QString status;
        WelcomeState state;
    };
    // Both cases say welcomed is false, so only hasMeasurements decides. The shown case comes
    // first, so the second pass also proves that a later evaluation can hide the welcome again.
    for (const Case& c : {Case{uR"({"welcomed":false,"hasMeasurements":false})"_s, WelcomeState::shown},
                          Case{uR"({"welcomed":false,"hasMeasurements":true})"_s, WelcomeState::hidden}}) {
        auto task = store->evaluateWelcome();
        Fake::answerJSON(lastCall(u"settings.get"_s), settingsWith(c.status));
        EXPECT_EQ(store->welcome(), c.state);
    }
    // The dismissal comes while settings.get is still open. The late answer is the same one that
    // showed the welcome above, so hidden can only come from the dismissal.
    auto late = store->evaluateWelcome();
    store->dismissWelcome();
    EXPECT_EQ(backend.count(u"welcome.done"_s), 1);
    Fake::answerJSON(lastCall(u"settings.get"_s), settingsWith(uR"({"welcomed":false,"hasMeasurements":false})"_s));
    EXPECT_EQ(store->welcome(), WelcomeState::hidden);

    // After the decision an evaluation must not ask the core again, hence the count is compared
    // with the one taken just before.
    const qsizetype asked = backend.count(u"settings.get"_s);
    auto again = store->evaluateWelcome();
    EXPECT_EQ(backend.count(u"settings.get"_s), asked);
    store->requestWelcome();
    // The replacement needs the exact text "demo":false of the fixture; if its spacing changes,
    // replace() finds nothing and the view stays out of demo mode.
    loadWith(answer().replace(u"\"demo\":false"_s, u"\"demo\":true"_s));
    auto requested = store->evaluateWelcome();
    EXPECT_EQ(store->welcome(), WelcomeState::shown);
    // An explicit request shows the welcome even in demo mode, but only for one evaluation; this
    // second one hides it.
    auto demo = store->evaluateWelcome();
    EXPECT_EQ(store->welcome(), WelcomeState::hidden);
}

TEST_F(DashboardStoreTest, FailedDemoStartIsRetried)
{
    loadWith(answer());
    auto start = store->startDemoFromWelcome();
    EXPECT_TRUE(store->demoBusy());
    // A second start while the first is open sends nothing, so the count stays at 1.
    auto ignored = store->startDemo();
    EXPECT_EQ(backend.count(u"demo.start"_s), 1);
    Fake::fail(lastCall(u"demo.start"_s), RPCError::timeout());
    EXPECT_EQ(store->welcome(), WelcomeState::hidden);
    // The text is the fixture's message for macos.error.timeout, so the error went through the
    // message table.
    EXPECT_EQ(store->loadError(), u"Zeit um"_s);
    EXPECT_FALSE(store->demoBusy());

    // Retrying repeats the failed demo start, not just the dashboard load: demo.start goes from 1
    // to 2 calls. The dashboard request answered below follows the successful switch.
    auto retry = store->retry();
    EXPECT_EQ(backend.count(u"demo.start"_s), 2);
    demoSwitched(lastCall(u"demo.start"_s));
    Fake::answerJSON(lastCall(u"dashboard.view"_s), answer().replace(u"\"demo\":false"_s, u"\"demo\":true"_s));
    EXPECT_EQ(store->loadError(), std::nullopt);
    EXPECT_FALSE(store->demoBusy());
}

TEST_F(DashboardStoreTest, StoppingTheDemoShowsThirtyDays)
{
    // Seven days are chosen first so that the 30 expected later can only come from stopping the
    // demo.
    auto period = store->selectDays(7);
    Fake::answerJSON(lastCall(u"dashboard.view"_s), answer({}, {}, 7));
    auto stop = store->stopDemo();
    demoSwitched(lastCall(u"demo.stop"_s));
    EXPECT_EQ(store->days(), 30);
    // Checks the period in the request itself, since the store could report 30 and still ask for
    // 7.
    EXPECT_EQ(ObjectReader(lastCall(u"dashboard.view"_s)->params).required<qint64>(u"days"_s), 30);
    Fake::answerJSON(lastCall(u"dashboard.view"_s), answer({}, {}, 30));
    // The store also asks for the welcome status; demoBusy is checked once that is answered too.
    Fake::answerJSON(lastCall(u"settings.get"_s), settingsWith(uR"({"welcomed":true,"hasMeasurements":false})"_s));
    EXPECT_FALSE(store->demoBusy());
}

TEST_F(DashboardStoreTest, OnlineConsentIsStoredOnlyWhenTaken)
{
    // Builds a save step with a fixed result. QCoro tasks start at once and this one never
    // suspends, so the captured result is read before the closure can go away.
    const auto saving = [](bool result) { return [result]() -> QCoro::Task<bool> { co_return result; }; };
    // A refusal whose save fails writes neither key, so the question still counts as unanswered.
    EXPECT_FALSE(TestSupport::runTask(store->answerOnlineConsent(false, saving(false))));
    EXPECT_FALSE(defaults.contains(u"onlineContentAnswered"_s));
    EXPECT_FALSE(defaults.contains(u"routeMapBackground"_s));
    EXPECT_TRUE(TestSupport::runTask(store->answerOnlineConsent(false, saving(true))));
    EXPECT_EQ(defaults.boolean(u"routeMapBackground"_s), false);
    EXPECT_EQ(defaults.boolean(u"onlineContentAnswered"_s), true);

    defaults.remove(u"onlineContentAnswered"_s);
    // With consent given, a save step that yields false does not keep the answer from being
    // stored.
    EXPECT_TRUE(TestSupport::runTask(store->answerOnlineConsent(true, saving(false))));
    EXPECT_EQ(defaults.boolean(u"onlineContentAnswered"_s), true);
    EXPECT_EQ(backend.count(u"dashboard.dayBrief"_s), 0);
}

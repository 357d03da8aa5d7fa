/*
 * Walks the onboarding state machine from its page list to its end, and checks the static rules
 * that decide whether its window opens. A flow builds its pages once from the constructor flags;
 * next, back, skip and advance then move through them, and a wait freezes that movement.
 * beginWaiting keeps the current status as a baseline, and finishWaiting compares the new status
 * with it to tell whether the awaited source has just become ready. The later fixtures cover the
 * asynchronous origin load and the status read from the settings store.
 */
#include "DodiZavudiKit/Dashboard/DashboardStore.h"
#include "DodiZavudiKit/Onboarding/OnboardingFlow.h"

#include "SettingsStoreTestFixture.h"
#include "TestSupport/RunTask.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace DodiZavudiKit;

namespace {

using PageKind = OnboardingPage::Kind;
using Source = OnboardingSource;

OnboardingPage page(PageKind kind) { return OnboardingPage::of(kind); }
OnboardingPage sourcePage(Source source) { return OnboardingPage::forSource(source); }

// The longest walk without the move offer, for a user who still has to accept the terms.
const QList<OnboardingPage> fullWalk{page(PageKind::welcome),      page(PageKind::terms),     sourcePage(Source::apple),
                                     sourcePage(Source::accounts), sourcePage(Source::files), page(PageKind::done)};

// The accounts set doubles as the readiness of the accounts source: an empty set means not ready.
OnboardingStatus status(bool apple, bool files, std::set<SourceID> accounts = {}) { return {apple, files, accounts}; }

TEST(OnboardingFlowTest, PageListsAndStartPages)
{
    struct Case {
        const char* name;
        bool offerMove, needsTerms, termsOnly;
        std::optional<OnboardingPage> start;
        QList<OnboardingPage> pages;
        OnboardingPage first;
        bool storedTermsOnly;
    };
    // The terms page is absent here because this list belongs to a flow whose terms are already
    // accepted.
    const QList<OnboardingPage> withMove{page(PageKind::move),      page(PageKind::welcome),
                                         sourcePage(Source::apple), sourcePage(Source::accounts),
                                         sourcePage(Source::files), page(PageKind::done)};
    // termsOnly takes effect only together with needsTerms. When both are set they win over
    // offerMove and leave a single page; when the terms are not needed, the flag is stored as
    // false and the normal walk is built. A start page that is not in the list falls back to the
    // first page.
    const Case cases[] = {
        {"terms alone", true, true, true, std::nullopt, {page(PageKind::terms)}, page(PageKind::terms), true},
        {"move offered, terms accepted", true, false, false, std::nullopt, withMove, page(PageKind::move), false},
        {"start page in the list", false, true, false, page(PageKind::done), fullWalk, page(PageKind::done), false},
        {"start page not in the list", false, true, false, page(PageKind::move), fullWalk, page(PageKind::welcome),
         false},
        {"terms-only without needing terms",
         false,
         false,
         true,
         std::nullopt,
         {page(PageKind::welcome), sourcePage(Source::apple), sourcePage(Source::accounts), sourcePage(Source::files),
          page(PageKind::done)},
         page(PageKind::welcome),
         false},
    };
    for (const Case& c : cases) {
        OnboardingFlow flow(c.offerMove, c.needsTerms, c.termsOnly, c.start);
        EXPECT_EQ(flow.pages(), c.pages) << c.name;
        EXPECT_EQ(flow.page(), c.first) << c.name;
        EXPECT_EQ(flow.termsOnly(), c.storedTermsOnly) << c.name;
        // A new flow counts as moving forward, even when it starts on a later page.
        EXPECT_TRUE(flow.forward()) << c.name;
    }
}

TEST(OnboardingFlowTest, NextAndBackGuards)
{
    // The terms are checked first, so what stops next here is the end of the list and not the
    // terms guard.
    OnboardingFlow termsAlone(true, true, true);
    termsAlone.setTermsChecked(true);
    termsAlone.next();
    EXPECT_EQ(termsAlone.page(), page(PageKind::terms)) << "the last page stays";

    OnboardingFlow withMove(true, false, false);
    withMove.next();
    EXPECT_EQ(withMove.page(), page(PageKind::welcome));
    // The refused step also leaves the direction alone, which is why forward is still true below.
    withMove.back();
    EXPECT_EQ(withMove.page(), page(PageKind::welcome)) << "never back into the move offer";
    EXPECT_TRUE(withMove.forward());

    OnboardingFlow flow(false, true, false);
    flow.back();
    EXPECT_EQ(flow.page(), page(PageKind::welcome)) << "the first page stays";
    flow.next();
    ASSERT_EQ(flow.page(), page(PageKind::terms));
    EXPECT_FALSE(flow.canContinue());
    flow.next();
    EXPECT_EQ(flow.page(), page(PageKind::terms)) << "unchecked terms hold the walk";
    flow.setTermsChecked(true);
    EXPECT_TRUE(flow.canContinue());
    flow.next();
    EXPECT_EQ(flow.page(), sourcePage(Source::apple));

    // From here next, back and skip must all do nothing until finishWaiting is called. The status
    // stays empty, so apple is not ready and a skip that got through would be visible.
    flow.beginWaiting(Source::apple, std::nullopt);
    flow.next();
    flow.back();
    flow.skip(Source::apple);
    EXPECT_EQ(flow.page(), sourcePage(Source::apple)) << "waiting keeps the page still";
    flow.finishWaiting(status(false, false));
    // After the wait, back works again, and this first real step backwards is what turns forward
    // to false.
    flow.back();
    EXPECT_EQ(flow.page(), page(PageKind::terms));
    EXPECT_FALSE(flow.forward());
}

TEST(OnboardingFlowTest, SkippingMarksOnlySourcesThatAreNotReady)
{
    // The flow starts on apple, so the pages still ahead are accounts, files and done.
    OnboardingFlow flow(false, false, false, sourcePage(Source::apple));
    // Apple is made ready before it is skipped, so that leaving the page and marking the source
    // can be told apart.
    flow.update(status(true, false));
    flow.skip(Source::files);
    EXPECT_EQ(flow.page(), sourcePage(Source::apple)) << "skip of another page does nothing";
    flow.skip(Source::apple);
    EXPECT_EQ(flow.page(), sourcePage(Source::accounts));
    EXPECT_TRUE(flow.skipped().empty()) << "a ready source is passed without being marked";
    flow.skip(Source::accounts);
    flow.skip(Source::files);
    EXPECT_EQ(flow.page(), page(PageKind::done));
    EXPECT_EQ(flow.skipped(), (std::set<Source>{Source::accounts, Source::files}));

    // The spy is attached after the skips, so it counts only the changes caused by the updates
    // below.
    QSignalSpy skippedChanged(&flow, &OnboardingFlow::skippedChanged);
    // Files has become ready and leaves the skipped set. Accounts stays in it because the status
    // still has no connected account.
    flow.update(status(true, true));
    EXPECT_EQ(flow.skipped(), std::set<Source>{Source::accounts});
    EXPECT_EQ(skippedChanged.size(), 1);
    flow.update(status(true, true));
    EXPECT_EQ(skippedChanged.size(), 1) << "an equal value notifies nobody";
}

TEST(OnboardingFlowTest, FinishingAWaitComparesWithTheBaseline)
{
    struct Case {
        const char* name;
        Source source;
        std::optional<SourceID> account;
        OnboardingStatus before, after;
        bool answer;
        std::optional<SourceID> lastAccount;
    };
    // The answer is true only when the awaited source, or the named account, was not ready in the
    // baseline and is now. In "files still not ready" apple turns ready, but that is not what was
    // awaited. lastAccount follows a looser rule: the named account is recorded whenever it is
    // connected at the end, even if it already was before, so "account connected before the wait"
    // answers false and still stores oura.
    const Case cases[] = {
        {"apple turned ready", Source::apple, std::nullopt, status(false, false), status(true, false), true,
         std::nullopt},
        {"apple was ready already", Source::apple, std::nullopt, status(true, false), status(true, false), false,
         std::nullopt},
        {"files still not ready", Source::files, std::nullopt, status(false, false), status(true, false), false,
         std::nullopt},
        {"files turned ready", Source::files, std::nullopt, status(false, false), status(false, true), true,
         std::nullopt},
        {"new account", Source::accounts, SourceID::oura, status(false, false), status(false, false, {SourceID::oura}),
         true, SourceID::oura},
        {"account connected before the wait", Source::accounts, SourceID::oura, status(false, false, {SourceID::oura}),
         status(false, false, {SourceID::oura}), false, SourceID::oura},
        {"another account connected", Source::accounts, SourceID::oura, status(false, false),
         status(false, false, {SourceID::strava}), false, std::nullopt},
        {"first account without a named one", Source::accounts, std::nullopt, status(false, false),
         status(false, false, {SourceID::strava}), true, std::nullopt},
        {"more accounts without a named one", Source::accounts, std::nullopt, status(false, false, {SourceID::polar}),
         status(false, false, {SourceID::polar, SourceID::strava}), false, std::nullopt},
    };
    for (const Case& c : cases) {
        OnboardingFlow flow(false, false, false, sourcePage(c.source));
        // The status has to be set before beginWaiting, which copies it as the baseline.
        flow.update(c.before);
        flow.beginWaiting(c.source, c.account);
        EXPECT_TRUE(flow.isWaiting()) << c.name;
        EXPECT_EQ(flow.baseline(), c.before) << c.name;
        // The second call differs in source and account, so either of them leaking into the
        // running wait would show.
        flow.beginWaiting(Source::files, SourceID::whoop);
        EXPECT_EQ(flow.waiting(), c.source) << c.name << ": a second wait does not replace the first";
        EXPECT_EQ(flow.finishWaiting(c.after), c.answer) << c.name;
        EXPECT_FALSE(flow.isWaiting()) << c.name;
        EXPECT_EQ(flow.waitingAccount(), std::nullopt) << c.name;
        EXPECT_EQ(flow.status(), c.after) << c.name;
        EXPECT_EQ(flow.lastAccount(), c.lastAccount) << c.name;
    }

    // No wait means no baseline to compare with, so the answer is false even though both sources
    // are ready.
    OnboardingFlow idle(false, false, false);
    EXPECT_FALSE(idle.finishWaiting(status(true, true)));
    EXPECT_EQ(idle.status(), status(true, true)) << "without a wait the status is still taken";
}

TEST(OnboardingFlowTest, AdvanceOnlyFromTheAwaitedPageAndConnectedAccount)
{
    OnboardingFlow flow(false, false, false, sourcePage(Source::accounts));
    // The source passed in must match the current page. An advance that arrives late for a page
    // the user has left is ignored.
    flow.advance(Source::apple);
    EXPECT_EQ(flow.page(), sourcePage(Source::accounts)) << "the user moved on meanwhile";
    flow.advance(Source::accounts);
    EXPECT_EQ(flow.page(), sourcePage(Source::files));

    EXPECT_FALSE(flow.anyReady());
    EXPECT_EQ(flow.connectedAccount(), std::nullopt);
    // No wait has recorded an account yet, so the choice among the three falls to the fixed order
    // and not to the order given here.
    flow.update(status(false, false, {SourceID::intervals_icu, SourceID::withings, SourceID::oura}));
    EXPECT_TRUE(flow.anyReady());
    EXPECT_EQ(flow.connectedAccount(), SourceID::oura) << "first in the fixed order";
    // intervals_icu is already in the baseline, so this wait answers false, yet it still makes
    // that account the last one and puts it ahead of oura.
    flow.beginWaiting(Source::accounts, SourceID::intervals_icu);
    flow.finishWaiting(flow.status());
    EXPECT_EQ(flow.connectedAccount(), SourceID::intervals_icu) << "the one connected last";
    // The remembered account counts only while it is still connected; after that the fixed order
    // decides again.
    flow.update(status(false, false, {SourceID::withings}));
    EXPECT_EQ(flow.connectedAccount(), SourceID::withings) << "the last one is gone";
}

TEST(OnboardingFlowTest, WindowRules)
{
    using W = WelcomeState;
    struct Case {
        W welcome;
        bool accepted, shownThisRun, opens;
    };
    // unknown keeps the window closed whatever the flags say, and shown opens it even after it was
    // shown in this run. hidden opens it only for terms that are not accepted, and not a second
    // time in the same run: the same row with shownThisRun set gives false.
    const Case cases[] = {
        {W::unknown, false, false, false}, {W::unknown, true, true, false}, {W::shown, true, true, true},
        {W::shown, false, false, true},    {W::hidden, false, false, true}, {W::hidden, false, true, false},
        {W::hidden, true, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OnboardingFlow::opensWindow(c.welcome, c.accepted, c.shownThisRun), c.opens)
            << int(c.welcome) << c.accepted << c.shownThisRun;

    // A hidden welcome with open terms is the one combination that reduces the flow to the terms
    // page.
    EXPECT_TRUE(OnboardingFlow::termsOnlyFlow(W::hidden, false));
    EXPECT_FALSE(OnboardingFlow::termsOnlyFlow(W::shown, false));
    EXPECT_FALSE(OnboardingFlow::termsOnlyFlow(W::hidden, true));

    // opening derives the flow from the same rules: the move offer gives way to the terms-only
    // page in the first call, and comes first once the terms are accepted.
    EXPECT_EQ(OnboardingFlow::opening(true, W::hidden, false)->pages(), QList<OnboardingPage>{page(PageKind::terms)});
    EXPECT_EQ(OnboardingFlow::opening(false, W::shown, false)->pages(), fullWalk);
    EXPECT_EQ(OnboardingFlow::opening(true, W::unknown, true)->page(), page(PageKind::move));

    // With the first argument true, the dashboard is released only for a welcome state of shown,
    // and a missing state counts as not shown. With it false, even a missing state releases it.
    EXPECT_FALSE(OnboardingFlow::closeReleasesDashboard(true, std::nullopt));
    EXPECT_FALSE(OnboardingFlow::closeReleasesDashboard(true, W::hidden));
    EXPECT_TRUE(OnboardingFlow::closeReleasesDashboard(true, W::shown));
    EXPECT_TRUE(OnboardingFlow::closeReleasesDashboard(false, std::nullopt));
}

// Polls every 2 ms instead of waiting for a signal. The condition is taken by value, so the
// coroutine frame owns a copy that lives across the sleeps.
QCoro::Task<> released(std::function<bool()> condition)
{
    while (!condition())
        co_await QCoro::sleepFor(std::chrono::milliseconds(2));
}

// The loader answers when the test releases it, so loads can finish in any order.
class OriginLoadTest : public ::testing::Test {
protected:
    OnboardingFlow flow{false, false, false};
    // Both lists grow by one entry per load, so index n belongs to the load started n-th, counted
    // from zero. The shared pointers let a test fill in a slot that the suspended loader is
    // watching.
    QList<std::shared_ptr<std::optional<LumoOrigin>>> answers;
    QList<std::shared_ptr<bool>> failures;
    int calls = 0;

    void SetUp() override
    {
        flow.setLumoOriginLoader([this]() -> QCoro::Task<LumoOrigin> {
            ++calls;
            auto answer = std::make_shared<std::optional<LumoOrigin>>();
            auto failed = std::make_shared<bool>(false);
            answers.append(answer);
            failures.append(failed);
            // Named, not a temporary: GCC 12 destroys a closure inside a co_await expression twice.
            const std::function<bool()> answered = [answer, failed] { return answer->has_value() || *failed; };
            co_await released(answered);
            // The wait ends on either outcome, so failure has to be ruled out before the optional
            // is read; a failed load has no value in it.
            if (*failed)
                throw std::runtime_error("core stopped");
            co_return **answer;
        });
    }

    static LumoOrigin origin(const char* since) { return {true, {u"strava"_qs}, QString::fromUtf8(since)}; }
};

TEST_F(OriginLoadTest, OnlyTheLatestLoadIsKept)
{
    // Both loads are started before either is released. The dataChanged event must itself begin a
    // load, which the call count of 2 confirms.
    const auto first = track(flow.loadLumoOrigin());
    const auto second = track(flow.handle(u"health.dataChanged"_qs, {}));
    ASSERT_EQ(calls, 2);
    *answers[1] = origin("2024-03");
    // The newer load finishes first and the older one after it, so the 2020 answer arrives last
    // and must still be thrown away.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return second.done(); }));
    *answers[0] = origin("2020-01");
    ASSERT_TRUE(TestSupport::waitUntil([&] { return first.done(); }));
    EXPECT_EQ(flow.lumoOrigin(), origin("2024-03"));

    TestSupport::runTask(flow.handle(u"settings.changed"_qs, {}));
    EXPECT_EQ(calls, 2) << "other events are ignored";

    // This is the third load, hence slot 2. Its exception must not escape the task or clear the
    // origin already kept.
    const auto failing = track(flow.loadLumoOrigin());
    *failures[2] = true;
    ASSERT_TRUE(TestSupport::waitUntil([&] { return failing.done(); }));
    EXPECT_EQ(flow.lumoOrigin(), origin("2024-03")) << "a failed load changes nothing";
}

class OnboardingStatusTest : public SettingsStoreTest {};

TEST_F(OnboardingStatusTest, ReadinessFromTheSettingsStore)
{
    // Before a snapshot arrives the store has no folders or secrets, which must read as nothing
    // ready.
    EXPECT_EQ(OnboardingStatus::fromSettings(*store), OnboardingStatus{}) << "nothing loaded yet";

    auto loaded = snapshot();
    loaded.settings.healthInboxFolder = u"/inbox"_qs;
    // The two folders feed different sources: the inbox folder makes apple ready, while a workout
    // folder with no text leaves files not ready.
    loaded.settings.healthWorkoutFolder = QString();
    loaded.secrets.strava = true;
    loadSnapshot(loaded);
    const OnboardingStatus readiness = OnboardingStatus::fromSettings(*store);
    EXPECT_EQ(readiness, status(true, false, {SourceID::strava}));
    EXPECT_TRUE(readiness.isReady(Source::accounts));
    EXPECT_FALSE(readiness.isReady(Source::files));
}

} // namespace

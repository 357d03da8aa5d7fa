/*
 * Tests the runners that stand between a caller and the app's providers. The day runner limits how
 * many calls run at once, gives up on a late provider and removes details for siblings; the search
 * runner cuts the hits to the limit and hides failures. HeldDayProvider keeps its calls open until
 * the test releases them, and ask() puts what comes back into an Outcome. Timeouts pass on a
 * manual clock, so nothing waits for real time.
 */
#include "BramwickLink/Runners/LinkRunners.h"
#include "SampleEntries.h"

#include "TestSupport/ManualClock.h"

#include "TestSupport/LogCapture.h"
#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

#include <coroutine>

using namespace BramwickLink;
using namespace BramwickLinkCore;
using namespace std::chrono_literals;

namespace {

// Answers each call only when the test releases it.
class HeldDayProvider : public LinkDayEntriesProvider {
public:
    QString appID() const override { return QStringLiteral("health"); }
    QString appVersion() const override { return QStringLiteral("1.0"); }
    QCoro::Task<QList<LinkDayEntry>> dayEntries(LinkDay) override
    {
        // Counted before the first suspension, so a test can read calls right after ask().
        ++calls;
        // Shared between this frame and the list: releaseOne() takes the gate off the list, and
        // the copy here keeps it alive while the coroutine resumes.
        auto gate = std::make_shared<Platform::Completion<bool>>();
        gates.push_back(gate);
        co_await gate->wait();
        co_return QList<LinkDayEntry>{LinkTests::sampleNight()};
    }
    // Releases the calls in order of arrival. The list must not be empty, as takeFirst() requires
    // an element.
    void releaseOne() { gates.takeFirst()->complete(true); }

    int calls = 0;
    QList<std::shared_ptr<Platform::Completion<bool>>> gates;
};

struct Outcome {
    std::optional<QList<LinkDayEntry>> entries;
    std::optional<LinkErrorCode> error;
    // Set after a result and after a LinkError alike, so tests can wait for the end without
    // knowing which it will be.
    bool done = false;
};

// The outcome is a shared pointer held by the coroutine itself, since the tests drop the task. The
// runner is only a reference and has to outlive the call.
QCoro::Task<> ask(LinkDayRunner& runner, LinkCallerRole role, std::shared_ptr<Outcome> outcome)
{
    try {
        outcome->entries = co_await runner.run(LinkDay::today, role);
    } catch (const LinkError& error) {
        outcome->error = error.code();
    }
    outcome->done = true;
}

} // namespace

TEST(LinkDayRunner, CapRefusesAtOnceAndLogsOnceUntilASlotFrees)
{
    Platform::ManualClock clock;
    auto provider = std::make_shared<HeldDayProvider>();
    LinkDayRunner runner(provider, 800ms, 4, clock);
    Platform::LogCapture logs;
    QList<std::shared_ptr<Outcome>> outcomes;
    // Calls 0 to 3 take the four slots and wait at their gates. Calls 4 and 5 are refused as busy
    // and do not reach the provider, so its count stays at 4.
    for (int i = 0; i < 6; ++i) {
        outcomes.append(std::make_shared<Outcome>());
        ask(runner, LinkCallerRole::lumo, outcomes.last());
    }
    TestSupport::waitUntil([&] { return outcomes[5]->done; });
    EXPECT_EQ(provider->calls, 4);
    EXPECT_EQ(outcomes[4]->error, LinkErrorCode::busy);
    EXPECT_EQ(outcomes[5]->error, LinkErrorCode::busy);
    // Two refusals, one log record.
    EXPECT_EQ(logs.records().size(), 1);
    EXPECT_EQ(logs.records().first().message, u"Tagesband der App antwortet nicht mehr");

    provider->releaseOne();
    // One release frees one slot: 4 - 1 = 3 still running. The next call is then let in and
    // becomes the provider's fifth.
    EXPECT_TRUE(TestSupport::waitUntil([&] { return outcomes[0]->done && runner.running() == 3; }));
    EXPECT_EQ(outcomes[0]->entries->size(), 1);
    auto next = std::make_shared<Outcome>();
    ask(runner, LinkCallerRole::lumo, next);
    EXPECT_EQ(provider->calls, 5);
    // Opens the remaining gates so that the held calls can finish before the runner and the clock
    // go away.
    while (!provider->gates.isEmpty())
        provider->releaseOne();
    TestSupport::waitUntil([&] { return next->done; });
}

TEST(LinkDayRunner, LateProviderGetsTimeoutAndKeepsItsSlotUntilItReturns)
{
    Platform::ManualClock clock;
    auto provider = std::make_shared<HeldDayProvider>();
    LinkDayRunner runner(provider, 800ms, 4, clock);
    auto outcome = std::make_shared<Outcome>();
    ask(runner, LinkCallerRole::lumo, outcome);
    // Reaches the 800 ms limit while the provider still waits. The caller gets its timeout now,
    // but the slot stays taken, so late calls go on counting against the cap.
    clock.advance(800ms);
    EXPECT_TRUE(TestSupport::waitUntil([&] { return outcome->done; }));
    EXPECT_EQ(outcome->error, LinkErrorCode::timeout);
    EXPECT_EQ(runner.running(), 1);
    provider->releaseOne();
    EXPECT_TRUE(TestSupport::waitUntil([&] { return runner.running() == 0; }));
    // The entries that arrive after the timeout are dropped and do not reach the caller.
    EXPECT_FALSE(outcome->entries);
}

TEST(LinkDayRunner, SiblingsSeeRedactedEntries)
{
    Platform::ManualClock clock(QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC));
    auto provider = std::make_shared<HeldDayProvider>();
    LinkDayRunner runner(provider, 800ms, 4, clock);
    auto sibling = std::make_shared<Outcome>();
    auto lumo = std::make_shared<Outcome>();
    ask(runner, LinkCallerRole::sibling, sibling);
    ask(runner, LinkCallerRole::lumo, lumo);
    provider->releaseOne();
    provider->releaseOne();
    ASSERT_TRUE(TestSupport::waitUntil([&] { return sibling->done && lumo->done; }));
    ASSERT_EQ(sibling->entries->size(), 1);
    // The provider returns the same sample to both and is not told the role, so it is the runner
    // that removes id and detail for the sibling.
    EXPECT_FALSE(sibling->entries->first().id);
    EXPECT_FALSE(sibling->entries->first().detail);
    EXPECT_EQ(lumo->entries->first().detail, QStringLiteral("6h00"));
}

namespace {

class ListSearch : public LinkSearchProvider {
public:
    explicit ListSearch(int hits, bool fail = false) : m_hits(hits), m_fail(fail) {}
    QCoro::Task<QList<LinkSearchHit>> search(QString, qint64 limit) override
    {
        askedLimit = limit;
        // Thrown inside a coroutine, so it reaches the runner through the task. It is no
        // LinkError, which shows that other exceptions are caught as well.
        if (m_fail)
            throw std::runtime_error("search failed");
        QList<LinkSearchHit> hits;
        // Ignores the limit on purpose of the count given to the constructor, so cutting the list
        // is left to the runner.
        for (int i = 0; i < m_hits; ++i)
            hits.append(LinkSearchHit{QString::number(i),
                                      QStringLiteral("note"), QStringLiteral("Titel"), std::nullopt, std::nullopt,
                                                                             QStringLiteral("notes")});
        co_return hits;
    }
    qint64 askedLimit = 0;

private:
    int m_hits;
    bool m_fail;
};

} // namespace

TEST(LinkSearchRunner, OneHitOverTheLimitMarksTruncationAndFailuresAreEmpty)
{
    Platform::ManualClock clock;
    struct Case {
        int hits;
        bool fail;
        qsizetype expected;
        bool truncated;
    };
    // The runner asks for 30 + 1 = 31 hits. 31 found means more than fit: 30 are returned and
    // truncated is set. Exactly 30 is a full list that is not truncated, and a failed search gives
    // an empty one without an error.
    for (const Case c : {Case{31, false, 30, true}, Case{30, false, 30, false}, Case{5, true, 0, false}}) {
        auto provider = std::make_shared<ListSearch>(c.hits, c.fail);
        LinkSearchRunner runner(provider, clock);
        const LinkSearchResult result = TestSupport::runTask(runner.run(LinkSearchQuery{QStringLiteral("x"), 30}));
        EXPECT_EQ(provider->askedLimit, 31);
        EXPECT_EQ(result.hits.size(), c.expected);
        EXPECT_EQ(result.truncated, c.truncated);
    }
}

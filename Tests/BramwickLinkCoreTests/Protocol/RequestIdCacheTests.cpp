/*
 * Tests a cache that answers a repeated request with the outcome of its first run instead of doing
 * the work again. The tests build keys from peer, method and id and hand the cache a coroutine as
 * the work. Work that succeeds answers with the new value of the shared counter runs, so a result
 * tells which run it came from. Time moves only when a test advances the manual clock, which makes
 * the expiry exact to the second.
 */
#include "BramwickLinkCore/Protocol/LinkErrorCode.h"
#include "BramwickLinkCore/Protocol/RequestIdCache.h"

#include "TestSupport/ManualClock.h"

#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

using namespace BramwickLinkCore;
using namespace std::chrono_literals;

namespace {

using Key = RequestIdCache::Key;

// clock stands before cache because members are built in the order they are declared, and the
// cache is built from the clock.
class RequestIdCacheTest : public ::testing::Test {
protected:
    Platform::ManualClock clock;
    RequestIdCache cache{100, 600s, clock};
    int runs = 0;

    Key key(const char* id, const char* peer = "caller:ch.a.lumo.lumo-link")
    {
        return Key::make(peer, "link.setWriter", JSONValue(id));
    }

    // Work that counts its runs and answers with the run's number.
    RequestIdCache::Work counting()
    {
        return [this]() -> QCoro::Task<JSONValue> { co_return JSONValue(++runs); };
    }
    RequestIdCache::Work failing(LinkErrorCode code)
    {
        return [this, code]() -> QCoro::Task<JSONValue> {
            ++runs;
            throw LinkError(code);
            // Not reached, but the co_return makes the lambda a coroutine. The exception is then
            // kept in the task and comes out where the task is awaited, not at the call of the
            // work.
            co_return JSONValue();
        };
    }
    JSONValue run(const Key& k, RequestIdCache::Work work, std::optional<JSONValue> params = std::nullopt)
    {
        return TestSupport::runTask(cache.run(k, std::move(params), std::move(work)));
    }
    LinkErrorCode failure(const Key& k, RequestIdCache::Work work, std::optional<JSONValue> params = std::nullopt)
    {
        try {
            run(k, std::move(work), std::move(params));
        } catch (const LinkError& error) {
            return error.code();
        }
        // A call that succeeds fails the test here. The code returned after it only satisfies the
        // signature, as no test expects internalError.
        ADD_FAILURE() << "expected a failure";
        return LinkErrorCode::internalError;
    }
};

TEST_F(RequestIdCacheTest, ARepetitionWithinTheTimeToLiveSharesTheFirstOutcome)
{
    EXPECT_EQ(run(key("r1"), counting()), JSONValue(1));
    clock.advance(1s);
    EXPECT_EQ(run(key("r1"), counting()), JSONValue(1));
    // 1 s + 598 s = 599 s after the first call: still the shared outcome.
    clock.advance(598s);
    EXPECT_EQ(run(key("r1"), counting()), JSONValue(1));
    clock.advance(1s); // 600 s after the first call
    // At exactly 600 s the outcome no longer counts, and the repeats at 1 s and 599 s did not
    // prolong it.
    EXPECT_EQ(run(key("r1"), counting()), JSONValue(2));
    EXPECT_EQ(run(key("r1"), counting()), JSONValue(2));
    EXPECT_EQ(runs, 2);
}

TEST_F(RequestIdCacheTest, CallersDuringTheRunWaitForTheSameRun)
{
    // The captures of a coroutine lambda live in the closure and not in the coroutine frame, so
    // the closure must outlive the sleep. Counting after the sleep keeps runs at 0 until the clock
    // moves.
    const auto slow = [this]() -> QCoro::Task<JSONValue> {
        co_await Platform::sleepFor(clock, 5s);
        co_return JSONValue(++runs);
    };
    // A QCoro task starts when it is called, so both callers are in before the clock moves. With a
    // run of its own the second would get 2.
    QCoro::Task<JSONValue> first = cache.run(key("r1"), std::nullopt, slow);
    QCoro::Task<JSONValue> second = cache.run(key("r1"), std::nullopt, slow);
    EXPECT_EQ(runs, 0);
    clock.advance(5s);
    EXPECT_EQ(TestSupport::runTask(std::move(first)), JSONValue(1));
    EXPECT_EQ(TestSupport::runTask(std::move(second)), JSONValue(1));
    EXPECT_EQ(runs, 1);
}

TEST_F(RequestIdCacheTest, AFailureIsSharedButBusyIsRunAgain)
{
    // Each first call fails and counts one run. The counting work handed in with the repeat never
    // starts, so two keys leave runs at 2.
    EXPECT_EQ(failure(key("f"), failing(LinkErrorCode::notWriter)), LinkErrorCode::notWriter);
    EXPECT_EQ(failure(key("f"), counting()), LinkErrorCode::notWriter);
    EXPECT_EQ(failure(key("t"), failing(LinkErrorCode::timeout)), LinkErrorCode::timeout);
    EXPECT_EQ(failure(key("t"), counting()), LinkErrorCode::timeout);
    EXPECT_EQ(runs, 2);

    // A busy app did nothing, so the retry the cache exists for must be able to succeed.
    EXPECT_EQ(failure(key("b"), failing(LinkErrorCode::busy)), LinkErrorCode::busy);
    // The busy failure was run 3 and was not kept, so this call does the work as run 4. That
    // success is kept, as the next line shows.
    EXPECT_EQ(run(key("b"), counting()), JSONValue(4));
    EXPECT_EQ(run(key("b"), counting()), JSONValue(4));
}

TEST_F(RequestIdCacheTest, PeersAndMethodsNeverShareAnId)
{
    EXPECT_EQ(run(key("r1", "caller:a"), counting()), JSONValue(1));
    EXPECT_EQ(run(key("r1", "sibling:b"), counting()), JSONValue(2));
    EXPECT_EQ(run(Key::make("caller:a", "other.method", JSONValue("r1")), counting()), JSONValue(3));
    // The type of the id is part of the key: the number 1 and the string "1" are two requests.
    EXPECT_EQ(run(Key::make("caller:a", "link.setWriter", JSONValue(1)), counting()), JSONValue(4));
    EXPECT_EQ(run(Key::make("caller:a", "link.setWriter", JSONValue("1")), counting()), JSONValue(5));
}

TEST_F(RequestIdCacheTest, ARepeatedIdWithOtherParamsGetsNoForeignResult)
{
    const JSONValue toLumo = JSONValue::Object{{"requestId", "r1"}, {"writer", "lumo"}};
    const JSONValue toApp = JSONValue::Object{{"requestId", "r1"}, {"writer", "app"}};
    EXPECT_EQ(run(key("r1"), counting(), toLumo), JSONValue(1));
    // The same key with other params is refused without running the work. The next call lists the
    // members in another order and still matches, so the params are compared by content.
    EXPECT_EQ(failure(key("r1"), counting(), toApp), LinkErrorCode::invalidRequest);
    EXPECT_EQ(run(key("r1"), counting(), JSONValue::Object{{"writer", "lumo"}, {"requestId", "r1"}}), JSONValue(1));
    EXPECT_EQ(runs, 1);
}

TEST_F(RequestIdCacheTest, TheOldestKeyIsEvictedAndARepeatDoesNotMoveIt)
{
    // 101 keys for 100 places push out key "0", the first one in. Asking for it again is therefore
    // run 102.
    for (int i = 0; i < 101; ++i)
        run(key(QByteArray::number(i).constData()), counting());
    EXPECT_EQ(cache.size(), 100);
    EXPECT_EQ(run(key("0"), counting()), JSONValue(102));

    RequestIdCache small(2, 600s, clock);
    const auto smallRun = [&](const char* id) {
        return TestSupport::runTask(small.run(key(id), std::nullopt, counting()));
    };
    const JSONValue a = smallRun("A");
    smallRun("B");
    // This repeat is answered from the cache but does not make A younger. C then pushes out A,
    // because the order of insertion decides and not the last use.
    EXPECT_EQ(smallRun("A"), a);
    smallRun("C");
    EXPECT_NE(smallRun("A"), a); // A was evicted, not B
}

TEST_F(RequestIdCacheTest, EvictionDoesNotCancelARunningWork)
{
    RequestIdCache tiny(1, 600s, clock);
    const auto slow = [this]() -> QCoro::Task<JSONValue> {
        co_await Platform::sleepFor(clock, 5s);
        co_return JSONValue(++runs);
    };
    // A is asleep when B takes the only place. B finishes first as run 1, and A wakes after 5 s as
    // run 2, so its caller still gets a result although the entry is gone.
    QCoro::Task<JSONValue> waiting = tiny.run(key("A"), std::nullopt, slow);
    TestSupport::runTask(tiny.run(key("B"), std::nullopt, counting()));
    clock.advance(5s);
    EXPECT_EQ(TestSupport::runTask(std::move(waiting)), JSONValue(2));
}

} // namespace

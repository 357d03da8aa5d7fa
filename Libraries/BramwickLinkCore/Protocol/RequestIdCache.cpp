/*
 * Lets several callers share one run of the same work. run() either joins the outcome stored under
 * the key or stores a new one and starts the work, then returns a task that waits for it. Map,
 * callers and the running coroutine own the outcome jointly, so dropping an entry does not disturb
 * a run or those waiting for it. There is no locking, so calls and resumptions must stay on one
 * thread. No timer clears old entries: they go when their key is asked for again or when capacity
 * runs out.
 */
#include "BramwickLinkCore/Protocol/RequestIdCache.h"

#include "BramwickLinkCore/Protocol/LinkErrorCode.h"

#include <QCryptographicHash>

#include <coroutine>
#include <exception>
#include <tuple>
#include <vector>

namespace BramwickLinkCore {

// The shared outcome of one run, awaited by every caller with its key.
struct RequestIdCache::Outcome {
    bool done = false;
    std::optional<JSONValue> value;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> waiters;

    void finish()
    {
        // Set before anyone resumes, so a caller that arrives during the loop takes the result at
        // once and does not join a list nobody will walk again. The list is moved out first, which
        // keeps the loop independent of what resumed callers do.
        done = true;
        for (const std::coroutine_handle<> waiter : std::exchange(waiters, {}))
            waiter.resume();
    }

    // An exception_ptr can be examined only by rethrowing it. False while the work still runs, so
    // repetitions join that run.
    bool failedBusy() const
    {
        if (!done || !error)
            return false;
        try {
            std::rethrow_exception(error);
        } catch (const LinkError& failure) {
            return failure.code() == LinkErrorCode::busy;
        } catch (...) {
            return false;
        }
    }
};

namespace {

// Holds no ownership: GCC 12 may destroy an awaiter twice when its await_resume throws.
struct OutcomeAwaiter {
    // Stays valid because the frame of awaitOutcome() holds a shared pointer across the wait.
    RequestIdCache::Outcome* outcome;

    bool await_ready() const noexcept { return outcome->done; }
    void await_suspend(std::coroutine_handle<> waiter) const { outcome->waiters.push_back(waiter); }
    JSONValue await_resume() const
    {
        if (outcome->error)
            std::rethrow_exception(outcome->error);
        // A copy, since other callers may still need the value. perform() sets either error or
        // value before done, so without an error the value is there.
        return *outcome->value;
    }
};

// Runs on its own: it finishes even when every caller has gone.
QCoro::Task<> perform(std::shared_ptr<RequestIdCache::Outcome> outcome, RequestIdCache::Work work)
{
    try {
        // The callable lives in this coroutine's frame, so its captures last until the task it
        // returned has ended.
        outcome->value = co_await work();
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->finish();
}

QByteArray digest(const std::optional<JSONValue>& params)
{
    if (!params)
        return QByteArrayLiteral("absent");
    return QCryptographicHash::hash(JSON::write(*params).value_or(QByteArrayLiteral("unwritable")),
                                    QCryptographicHash::Sha256);
}

} // namespace

RequestIdCache::Key RequestIdCache::Key::make(QString peer, QString method, const JSONValue& requestId)
{
    return {std::move(peer), std::move(method), QString::fromUtf8(JSON::write(requestId).value_or(QByteArray()))};
}

bool RequestIdCache::Key::operator<(const Key& other) const
{
    return std::tie(peer, method, requestId) < std::tie(other.peer, other.method, other.requestId);
}

RequestIdCache::RequestIdCache(qsizetype capacity, Platform::Clock::Duration ttl, Platform::Clock& clock)
    : m_capacity(capacity), m_ttl(ttl), m_clock(clock)
{
}

void RequestIdCache::remove(Key key)
{
    // Both containers change together, so each key stands once in the map and once in the order
    // list.
    m_entries.erase(key);
    std::erase(m_order, key);
}

std::shared_ptr<RequestIdCache::Outcome> RequestIdCache::outcomeFor(const Key& key,
                                                                    const std::optional<JSONValue>& params, Work& work)
{
    const Platform::Clock::Duration now = m_clock.now();
    const QByteArray paramsDigest = digest(params);
    if (const auto it = m_entries.find(key); it != m_entries.end()) {
        // A clock set back gives a negative age, which counts as fresh.
        if (now - it->second.created < m_ttl && !it->second.outcome->failedBusy()) {
            if (it->second.paramsDigest == paramsDigest)
                return it->second.outcome;
            // The refusal is not stored: the first request's entry stays and still serves
            // repetitions with matching params.
            auto refused = std::make_shared<Outcome>();
            refused->error = std::make_exception_ptr(LinkError(LinkErrorCode::invalidRequest));
            refused->done = true;
            return refused;
        }
        // Reached when the entry is too old or failed with busy. Age counts from the start of the
        // run: with a time to live of 60 s, an entry is shared at 59 s and replaced at 60 s, even
        // if its work is still running.
        remove(key);
    }
    auto outcome = std::make_shared<Outcome>();
    m_entries.emplace(key, Entry{outcome, now, paramsDigest});
    m_order.push_back(key);
    // With a capacity of 2, a third key pushes out the first. With 0 the new entry goes at once,
    // yet its caller is still served through the local pointer.
    while (qsizetype(m_order.size()) > m_capacity)
        remove(m_order.front());
    // Runs at once up to its first suspension, so the entry has to be stored before this. Dropping
    // the returned task does not cancel the run.
    perform(outcome, std::move(work));
    return outcome;
}

QCoro::Task<JSONValue> RequestIdCache::run(Key key, std::optional<JSONValue> params, Work work)
{
    // Not a coroutine itself: the lookup and the start of the work happen during the call, while
    // the references to key, params and work are valid.
    return awaitOutcome(outcomeFor(key, params, work));
}

QCoro::Task<JSONValue> RequestIdCache::awaitOutcome(std::shared_ptr<Outcome> outcome)
{
    // Only the shared outcome is touched here; the cache may be gone when the work ends.
    co_return co_await OutcomeAwaiter{outcome.get()};
}

} // namespace BramwickLinkCore

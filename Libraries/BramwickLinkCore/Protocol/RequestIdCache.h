#pragma once

#include "BramwickLinkCore/JSON/JSONValue.h"

#include "Platform/Clock.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace BramwickLinkCore {

// Makes repeated link requests idempotent: the first request with a key runs its work once, and a
// repetition within the time to live receives that run's outcome, even while it still runs.
// Lives on the GUI thread, like every actor of the app.
class RequestIdCache {
public:
    // Who asked for what. The verified peer belongs to the key, so one peer can never receive (or
    // pre-empt) the work of another by reusing its request id.
    struct Key {
        QString peer;
        QString method;
        QString requestId; // the compact JSON form of the id, so 1 and "1" differ

        static Key make(QString peer, QString method, const JSONValue& requestId);
        bool operator<(const Key& other) const;
        bool operator==(const Key&) const = default;
    };
    using Work = std::function<QCoro::Task<JSONValue>()>;

    RequestIdCache(qsizetype capacity, Platform::Clock::Duration ttl,
                   Platform::Clock& clock = Platform::Clock::system());

    // The outcome of the one run of `work` for this key: its value, or its failure rethrown. A
    // repetition whose params differ from the first request's fails with "invalid request" instead of
    // receiving a result that belongs to other params. A run that failed with "busy" did nothing, so
    // it is not kept: the next repetition runs the work again.
    QCoro::Task<JSONValue> run(Key key, std::optional<JSONValue> params, Work work);

    qsizetype size() const { return qsizetype(m_entries.size()); }

    struct Outcome; // shared by all callers of one run

private:
    struct Entry {
        std::shared_ptr<Outcome> outcome;
        Platform::Clock::Duration created;
        QByteArray paramsDigest;
    };

    std::shared_ptr<Outcome> outcomeFor(const Key& key, const std::optional<JSONValue>& params, Work& work);
    static QCoro::Task<JSONValue> awaitOutcome(std::shared_ptr<Outcome> outcome);
    // By value: the key may be an element of the order list itself.
    void remove(Key key);

    qsizetype m_capacity;
    Platform::Clock::Duration m_ttl;
    Platform::Clock& m_clock;
    std::map<Key, Entry> m_entries;
    std::deque<Key> m_order; // oldest first
};

} // namespace BramwickLinkCore

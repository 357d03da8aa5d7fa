/*
 * Serves the link side from the core client. A query's parameters are written as text and parsed
 * into the core's JSON, the call is awaited, and the answer takes the same route back.
 */
#include "DodiZavudiKit/Core/Client/CoreHealthLink.h"

#include "DodiZavudiKit/Backends/RPCError.h"

namespace DodiZavudiKit {

JSONValue CoreHealthLink::toCore(const BramwickLinkCore::JSONValue& value)
{
    const std::optional<QByteArray> text = BramwickLinkCore::JSON::write(value);
    if (!text)
        throw RPCError::invalidResult();
    return JSONValue::parse(*text);
}

BramwickLinkCore::JSONValue CoreHealthLink::toLink(const JSONValue& value)
{
    try {
        // The core's answers may nest deeper than a peer's requests.
        return BramwickLinkCore::JSON::parse(value.serialize(), {JSONValue::maxDepth});
    } catch (...) {
        // Whatever the conversion throws becomes one RPC error, so callers need not know the
        // parser's own types.
        throw RPCError::invalidResult();
    }
}

QCoro::Task<> CoreHealthLink::setFetchPaused(bool paused) const { co_await m_client.setFetchPaused(paused); }

QCoro::Task<HealthLinkCore::SyncOutcome> CoreHealthLink::sync() const
{
    const DodiZavudiKit::SyncOutcome outcome = co_await m_client.sync();
    co_return SyncOutcome{outcome.ok, outcome.lastSyncAt};
}

QCoro::Task<BramwickLinkCore::JSONValue> CoreHealthLink::query(QString method, BramwickLinkCore::JSONValue params) const
{
    // The parameters are converted first: if that throws, no query is sent.
    const JSONValue answer = co_await m_client.query(std::move(method), toCore(params));
    co_return toLink(answer);
}

} // namespace DodiZavudiKit

#pragma once

#include "DodiZavudiKit/Backends/DashboardDecoding.h"
#include "DodiZavudiKit/Backends/RPCError.h"
#include "DodiZavudiKit/Core/Client/CoreClient.h"

namespace DodiZavudiKit {

// One call of the core client, sent on the client that `client` yields first (a client of the running
// core); the arguments are kept until it is sent.
template <typename Source, typename R, typename... Params, typename... Args>
QCoro::Task<R> callOnCore(Source client, QCoro::Task<R> (CoreClient::*call)(Params...) const, Args... args)
{
    const CoreClient core = co_await client();
    co_return co_await (core.*call)(std::move(args)...);
}

// The raw answer comes back on the connection; the model is built on a worker thread. A failing
// decoder fails the call as an unreadable answer, as the connection's own decoding would.
template <typename T>
QCoro::Task<T> decodedOffGuiThread(QCoro::Task<JSONValue> raw, std::function<T(const JSONValue&)> decode)
{
    JSONValue answer = co_await std::move(raw);
    try {
        co_return co_await decodeOffGuiThread<T>(std::move(answer), std::move(decode));
    } catch (...) {
        throw RPCError::invalidResult();
    }
}

} // namespace DodiZavudiKit

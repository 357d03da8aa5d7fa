#pragma once

#include "DodiZavudiKit/Backends/CoreMethod.h"
#include "DodiZavudiKit/Backends/DashboardDecoding.h"
#include "DodiZavudiKit/Backends/RPCError.h"
#include "DodiZavudiKit/Core/RPCConnection.h"

#include <memory>

namespace DodiZavudiKit {

// Sends one described call with its written params and reads the answer as the method says. Holds
// the connection for as long as the call waits. A method decoded on a worker is decoded (and its tree
// released) on the worker that reads its answer line; its log record still names what the caller gets.
template <typename R, typename... P>
QCoro::Task<R> sendCoreCall(std::shared_ptr<RPCConnection> connection, const CoreMethod<R, P...>& method,
                            JSONValue params, TimeLimit limit)
{
    const auto decode = method.decode;
    if constexpr (std::is_void_v<R>) {
        RPCConnection::DecodeFunction<bool> check = [decode](const JSONValue& answer) {
            decode(answer);
            return true;
        };
        QCoro::Task<bool> call = connection->call<bool>(method.method(), std::move(params), limit, std::move(check));
        co_await std::move(call);
    } else if (method.onWorker || method.decodeBytes) {
        QCoro::Task<R> call =
            connection->callDecodedOnWorker<R>(method.method(), std::move(params), limit, decode, method.decodeBytes);
        co_return co_await std::move(call);
    } else {
        QCoro::Task<R> call = connection->call<R>(method.method(), std::move(params), limit, decode);
        co_return co_await std::move(call);
    }
}

} // namespace DodiZavudiKit

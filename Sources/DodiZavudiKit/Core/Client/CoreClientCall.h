#pragma once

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

} // namespace DodiZavudiKit

#pragma once

#include "DodiZavudiKit/Core/Client/CoreClient.h"

#include <functional>

namespace DodiZavudiKit {

class CoreProcess;

// Yields a client on the core's current connection; fails while there is none.
using CoreClientSource = std::function<QCoro::Task<CoreClient>()>;

// Clients of the application's one core process; fails with CoreProcessError once it is gone.
CoreClientSource clientSourceOf(CoreProcess& process);

// Sends each described call on a client the source yields for that call alone, so a restarted core
// is reached without a new caller. The time limit covers only the core call, not the wait for a
// client; the params are written before it.
struct CoreCaller {
    CoreClientSource client;

    template <typename R, typename... P>
    QCoro::Task<R> call(const CoreMethod<R, P...>& method, TimeLimit limit, std::type_identity_t<P>... args) const
    {
        return send(client, method, method.params(args...), method.limit(limit));
    }

private:
    template <typename R, typename... P>
    static QCoro::Task<R> send(CoreClientSource source, const CoreMethod<R, P...>& method, JSONValue params,
                               TimeLimit limit)
    {
        QCoro::Task<CoreClient> obtaining = source();
        const CoreClient core = co_await std::move(obtaining);
        QCoro::Task<R> sending = sendCoreCall(core.connection(), method, std::move(params), limit);
        co_return co_await std::move(sending);
    }
};

} // namespace DodiZavudiKit

#pragma once

#include "DodiZavudiKit/Backends/DashboardDecoding.h"
#include "DodiZavudiKit/Backends/RPCError.h"

namespace DodiZavudiKit {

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

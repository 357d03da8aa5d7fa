#pragma once

#include "DodiZavudiKit/Foundation/Decoding.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <functional>

namespace DodiZavudiKit {

// Decodes an answer on a worker thread, so a large one never stalls the event loop; the caller gets
// the finished value back on its own thread. The worker catches the decoder's failure itself and the
// caller rethrows it unchanged: a future would wrap it in a QUnhandledException.
template <typename T>
QCoro::Task<T> decodeOffGuiThread(JSONValue result, std::function<T(const JSONValue&)> decode = &decodeValue<T>)
{
    struct Outcome {
        std::optional<T> value;
        std::exception_ptr failure;
    };
    // The future is a named local: GCC 12 destroys a temporary inside a co_await expression twice.
    QFuture<Outcome> decoding = QtConcurrent::run([result = std::move(result), decode = std::move(decode)] {
        Outcome decoded;
        try {
            decoded.value.emplace(decode(result));
        } catch (...) {
            decoded.failure = std::current_exception();
        }
        return decoded;
    });
    Outcome outcome = co_await decoding;
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    co_return std::move(*outcome.value);
}

} // namespace DodiZavudiKit

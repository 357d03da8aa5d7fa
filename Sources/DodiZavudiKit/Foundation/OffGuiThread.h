#pragma once

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <type_traits>

namespace DodiZavudiKit {

namespace OffGuiThreadDetail {

template <typename T> struct Outcome {
    std::optional<T> value;
    std::exception_ptr failure;
};

template <typename T> QCoro::Task<T> awaited(QFuture<Outcome<T>> running)
{
    Outcome<T> outcome = co_await running;
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    co_return std::move(*outcome.value);
}

} // namespace OffGuiThreadDetail

// Runs the work on a worker thread, so a large one never stalls the event loop; the caller gets the
// result back on its own thread. The worker catches a failure itself and the caller rethrows it
// unchanged: a future would wrap it in a QUnhandledException. Not a coroutine itself: the work goes to
// the worker at once, never through a coroutine's frame.
template <typename Work, typename T = std::invoke_result_t<Work&>> QCoro::Task<T> offGuiThread(Work work)
{
    return OffGuiThreadDetail::awaited<T>(QtConcurrent::run([work = std::move(work)]() mutable {
        OffGuiThreadDetail::Outcome<T> outcome;
        try {
            outcome.value.emplace(work());
        } catch (...) {
            outcome.failure = std::current_exception();
        }
        return outcome;
    }));
}

} // namespace DodiZavudiKit

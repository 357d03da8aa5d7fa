#pragma once

#include "DodiZavudiKit/Decoding.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QCoreApplication>
#include <QThreadPool>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace DodiZavudiKit {

// A view the core may answer with null: null gives none.
template <typename T> std::optional<T> decodeNullable(const JSONValue& value)
{
    return value.isNull() ? std::nullopt : std::optional<T>(decodeValue<T>(value));
}

namespace detail {

// Runs `work` on the global thread pool and resumes the awaiting coroutine on the GUI thread, through
// its event loop. The application object carries the resumption: a context object of our own would be
// deleted by the resumed coroutine inside its own event, and QCoro's future awaiter leaves its watcher
// to a deleteLater that outlives short event loops.
template <typename R> class WorkerCall {
public:
    explicit WorkerCall(std::function<R()> work) : m_state(std::make_shared<State>(std::move(work))) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter)
    {
        QThreadPool::globalInstance()->start([state = m_state, waiter]() mutable {
            state->result.emplace(state->work());
            // The awaiter keeps the state until it is resumed, so it always ends on the GUI thread.
            state.reset();
            QMetaObject::invokeMethod(QCoreApplication::instance(), [waiter] { waiter.resume(); },
                                      Qt::QueuedConnection);
        });
    }
    R await_resume() { return std::move(*m_state->result); }

private:
    struct State {
        explicit State(std::function<R()> w) : work(std::move(w)) {}
        std::function<R()> work;
        std::optional<R> result;
    };
    std::shared_ptr<State> m_state;
};

} // namespace detail

// Decodes an answer on a worker thread, so a large one never stalls the event loop; the caller gets
// the finished value back on the GUI thread and the decoder's failure rethrown unchanged.
template <typename T>
QCoro::Task<T> decodeOffGuiThread(JSONValue result, std::function<T(const JSONValue&)> decode = &decodeValue<T>)
{
    struct Outcome {
        std::optional<T> value;
        std::exception_ptr failure;
    };
    Outcome outcome = co_await detail::WorkerCall<Outcome>([result = std::move(result), decode = std::move(decode)] {
        Outcome decoded;
        try {
            decoded.value.emplace(decode(result));
        } catch (...) {
            decoded.failure = std::current_exception();
        }
        return decoded;
    });
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    co_return std::move(*outcome.value);
}

} // namespace DodiZavudiKit

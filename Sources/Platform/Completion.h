#pragma once

#include <QCoreApplication>

#include <coroutine>
#include <optional>
#include <utility>

namespace Platform {

// Resumes a suspended coroutine from the event loop, so it never runs inside its waker's code.
inline void resumeFromEventLoop(std::coroutine_handle<> handle)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
}

// A one-shot result that one coroutine awaits (`co_await completion->wait()`). The first complete()
// wins; the waiter is resumed from the event loop, never inside complete(). Held by shared_ptr between
// the waiter and whoever completes it, so either side may go away first.
template <typename T> class Completion {
public:
    Completion() = default;
    Completion(const Completion&) = delete;
    Completion& operator=(const Completion&) = delete;

    bool isComplete() const { return m_value.has_value(); }

    void complete(T value)
    {
        if (m_value)
            return;
        m_value.emplace(std::move(value));
        if (m_waiter)
            resumeFromEventLoop(std::exchange(m_waiter, {}));
    }

    // Awaiters are copied freely by the coroutine machinery; they only point at the completion.
    struct Awaiter {
        Completion* completion;

        bool await_ready() const noexcept { return completion->m_value.has_value(); }
        void await_suspend(std::coroutine_handle<> handle) const noexcept { completion->m_waiter = handle; }
        T await_resume() const { return *completion->m_value; }
    };

    Awaiter wait() { return Awaiter{this}; }

private:
    std::optional<T> m_value;
    std::coroutine_handle<> m_waiter;
};

} // namespace Platform

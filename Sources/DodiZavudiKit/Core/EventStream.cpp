/*
 * Queues events without a bound between yield() and one consumer awaiting next(). Both yield() and
 * finish() wake a suspended consumer through the event loop. Events queued before finish() are
 * still delivered; after them next() gives nullopt.
 */
#include "DodiZavudiKit/Core/EventStream.h"

#include "Platform/Completion.h"

#include <deque>

namespace DodiZavudiKit {

struct EventStream::State {
    std::deque<CoreEvent> queue;
    bool finished = false;
    std::coroutine_handle<> waiter;

    void wakeWaiter()
    {
        if (!waiter)
            return;
        // The handle is cleared as the resume is requested, so a second yield() before the
        // consumer runs cannot resume it twice.
        Platform::resumeFromEventLoop(std::exchange(waiter, {}));
    }

    // Points at the state the awaiting frame keeps alive; trivially copyable, as the compiler may copy it.
    struct Awaiter {
        State* state;

        bool await_ready() const noexcept { return !state->queue.empty() || state->finished; }
        // There is one slot, so only one next() may be suspended at a time.
        void await_suspend(std::coroutine_handle<> handle) const noexcept { state->waiter = handle; }
        void await_resume() const noexcept {}
    };
};

EventStream::EventStream() : m_state(std::make_shared<State>()) {}

EventStream::~EventStream() { finish(); }

void EventStream::yield(CoreEvent event)
{
    if (m_state->finished)
        return;
    m_state->queue.push_back(std::move(event));
    m_state->wakeWaiter();
}

void EventStream::finish()
{
    if (m_state->finished)
        return;
    m_state->finished = true;
    m_state->wakeWaiter();
}

bool EventStream::isFinished() const { return m_state->finished; }

QCoro::Task<std::optional<CoreEvent>> EventStream::next()
{
    // The coroutine frame holds its own reference, so the state outlives a stream destroyed while
    // next() is suspended.
    const std::shared_ptr<State> state = m_state;
    while (state->queue.empty() && !state->finished)
        co_await State::Awaiter{state.get()};
    if (state->queue.empty())
        co_return std::nullopt;
    CoreEvent event = std::move(state->queue.front());
    state->queue.pop_front();
    co_return event;
}

} // namespace DodiZavudiKit

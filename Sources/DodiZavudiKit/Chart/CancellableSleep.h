#pragma once

#include "Platform/Clock.h"

#include <coroutine>
#include <memory>

namespace DodiZavudiKit {

// A sleep on a clock that can be cut short: `co_await sleep` gives true when the delay ran out and
// false when cancel() came first. Cancelling resumes the waiting coroutine at once.
class CancellableSleep {
public:
    CancellableSleep(Platform::Clock& clock, Platform::Clock::Duration delay);

    void cancel() const;

    // The awaiter holds a plain pointer: the awaiting coroutine keeps the sleep alive, and GCC 12 may
    // destroy a temporary of a co_await expression twice.
    auto operator co_await() const
    {
        struct Awaiter {
            State* state;
            bool await_ready() const noexcept { return state->finished; }
            void await_suspend(std::coroutine_handle<> handle) const { state->waiter = handle; }
            bool await_resume() const noexcept { return !state->cancelled; }
        };
        return Awaiter{m_state.get()};
    }

private:
    struct State {
        bool finished = false;
        bool cancelled = false;
        std::coroutine_handle<> waiter;
        Platform::TimerHandle timer;

        void finish(bool byCancel);
    };

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace DodiZavudiKit

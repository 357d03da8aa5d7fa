#pragma once

#include <coroutine>
#include <utility>

// An answer a test lets through when it chooses: `co_await gate.wait()` suspends until `release()`.
struct Gate {
    bool open = false;
    std::coroutine_handle<> waiting;

    void release()
    {
        open = true;
        if (auto handle = std::exchange(waiting, {}))
            handle.resume();
    }
    auto wait()
    {
        struct Awaiter {
            Gate& gate;
            bool await_ready() const { return gate.open; }
            void await_suspend(std::coroutine_handle<> handle) { gate.waiting = handle; }
            void await_resume() const {}
        };
        return Awaiter{*this};
    }
};

#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>

namespace DodiZavudiKit {

// The outcome of one awaited backend call: its value, or the failure it ended with.
template <typename T> struct Attempt {
    std::optional<T> value;
    std::exception_ptr error;

    explicit operator bool() const { return value.has_value(); }
    const T& operator*() const { return *value; }
    const T* operator->() const { return &*value; }
};

template <typename T> QCoro::Task<Attempt<T>> attempt(QCoro::Task<T> task)
{
    Attempt<T> outcome;
    try {
        outcome.value.emplace(co_await std::move(task));
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

} // namespace DodiZavudiKit

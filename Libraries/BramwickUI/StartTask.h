#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <exception>
#include <type_traits>
#include <utility>

namespace BramwickUI {

namespace Detail {
// Writes the failure of a task nobody awaits to the system log, in the "ui" category.
void logTaskFailure(const std::exception_ptr& failure);
} // namespace Detail

// Lets a task started from a slot run on by itself. A task's failure is logged, never lost; `then` gets
// the owner and the task's result once it ends, only if the owner (a view, say) still exists.
//
//     startTask(this, m_store->saveKey(source, key), [](KeyRow& row, bool saved) { row.clearIf(saved); });
template <typename Owner, typename T, typename Then> void startTask(Owner* owner, QCoro::Task<T> task, Then then)
{
    [](QPointer<Owner> guard, QCoro::Task<T> running, Then next) -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(running);
                if (guard)
                    next(*guard);
            } else {
                T result = co_await std::move(running);
                if (guard)
                    next(*guard, std::move(result));
            }
        } catch (...) {
            Detail::logTaskFailure(std::current_exception());
        }
    }(QPointer<Owner>(owner), std::move(task), std::move(then));
}

// The same without a follow-up: the task only has its failure logged.
template <typename T> void startTask(QCoro::Task<T> task)
{
    [](QCoro::Task<T> running) -> QCoro::Task<> {
        try {
            co_await std::move(running);
        } catch (...) {
            Detail::logTaskFailure(std::current_exception());
        }
    }(std::move(task));
}

} // namespace BramwickUI

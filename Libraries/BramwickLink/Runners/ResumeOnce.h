#pragma once

#include "Platform/Completion.h"

#include <mutex>

namespace BramwickLink {

// The answer of one admitted runner call: whichever of the worker and the deadline comes first.
template <typename T> class ResumeOnce {
public:
    // True when this value is the answer; a later one is dropped.
    bool resume(T value)
    {
        const std::lock_guard lock(m_mutex);
        if (m_completion.isComplete())
            return false;
        m_completion.complete(std::move(value));
        return true;
    }
    auto wait() { return m_completion.wait(); }

private:
    std::mutex m_mutex;
    Platform::Completion<T> m_completion;
};

// Lets the deadline stop a worker that has not reached its provider yet. Providers cannot be
// interrupted; a cancelled worker only skips what it has not begun.
class TaskBox {
public:
    void cancel()
    {
        const std::lock_guard lock(m_mutex);
        m_cancelled = true;
    }
    bool isCancelled() const
    {
        const std::lock_guard lock(m_mutex);
        return m_cancelled;
    }

private:
    mutable std::mutex m_mutex;
    bool m_cancelled = false;
};

} // namespace BramwickLink

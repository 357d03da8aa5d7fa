/*
 * Ends a sleep once, by timer or by cancel, and resumes the coroutine waiting on it.
 */
#include "DodiZavudiKit/Chart/CancellableSleep.h"

namespace DodiZavudiKit {

CancellableSleep::CancellableSleep(Platform::Clock& clock, Platform::Clock::Duration delay)
{
    // The callback shares ownership of the state, so the state can outlive the sleep object.
    m_state->timer = clock.schedule(delay, [state = m_state] { state->finish(false); });
}

void CancellableSleep::cancel() const
{
    m_state->timer.cancel();
    m_state->finish(true);
}

void CancellableSleep::State::finish(bool byCancel)
{
    if (finished)
        return;
    // Set before resuming, since the resumed coroutine may call cancel() again.
    finished = true;
    cancelled = byCancel;
    if (const std::coroutine_handle<> handle = std::exchange(waiter, nullptr))
        handle.resume();
}

} // namespace DodiZavudiKit

/*
 * Reports a change once per new ready count, and only while the state is running; several restarts
 * between polls count as one.
 */
#include "DodiZavudiKit/Core/CoreReadyTracker.h"

namespace DodiZavudiKit {

CoreReadyTracker::Change CoreReadyTracker::observe(const CoreState& state, int readyCount)
{
    if (!state.isRunning() || readyCount == m_seenReadyCount)
        return Change::none;
    m_seenReadyCount = readyCount;
    if (m_hasBeenRunning)
        return Change::restarted;
    m_hasBeenRunning = true;
    return Change::firstReady;
}

} // namespace DodiZavudiKit

#pragma once

#include "DodiZavudiKit/Backends/CoreState.h"

namespace DodiZavudiKit {

// Tells a first ready core from one that came back after restarts, from polled state and ready counts.
class CoreReadyTracker {
public:
    enum class Change { none, firstReady, restarted };

    Change observe(const CoreState& state, int readyCount);

private:
    int m_seenReadyCount = 0;
    bool m_hasBeenRunning = false;
};

} // namespace DodiZavudiKit

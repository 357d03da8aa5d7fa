#pragma once

#include <chrono>

namespace DodiZavudiKit {

// Back-off before relaunching after an unexpected end; `restart` counts ends within the window, from 1.
struct CoreRestartPolicy {
    static std::chrono::milliseconds delay(int restart)
    {
        return restart < 2 ? std::chrono::milliseconds(500) : std::chrono::milliseconds(2000);
    }
};

} // namespace DodiZavudiKit

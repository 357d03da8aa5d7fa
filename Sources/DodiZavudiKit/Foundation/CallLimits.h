#pragma once

#include <chrono>

namespace DodiZavudiKit {

// The time limits of the stores' core calls, by the kind of work the call waits for.
struct CallLimits {
    // Reads and quick saves.
    static constexpr std::chrono::milliseconds quickCall = std::chrono::seconds(30);
    // A sign-in, which waits for the person in the browser.
    static constexpr std::chrono::milliseconds signIn = std::chrono::seconds(200);
    // Work on a whole data set or over the network: a sync, a fetch from a source, a dashboard answer.
    static constexpr std::chrono::milliseconds longCall = std::chrono::minutes(10);
    // Reading the inbox again, or adding a file to it.
    static constexpr std::chrono::milliseconds inboxRead = std::chrono::hours(2);
};

} // namespace DodiZavudiKit

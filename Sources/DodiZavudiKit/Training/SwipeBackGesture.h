#pragma once

namespace DodiZavudiKit {

// The decision of one trackpad swipe: tracked as a back swipe when its first movement is mainly
// horizontal; each gesture is decided once.
struct SwipeBackGesture {
    enum class Phase { began, changed, other };

    bool decided = false;

    bool shouldTrack(Phase phase, double deltaX, double deltaY);
    static bool goesBack(double amount, bool ended) { return ended && amount > 0; }
};

} // namespace DodiZavudiKit

/*
 * Decides from a gesture's first real movement whether to track it, and remembers in `decided`
 * that the choice was made.
 */
#include "DodiZavudiKit/Training/SwipeBackGesture.h"

#include <cmath>

namespace DodiZavudiKit {

bool SwipeBackGesture::shouldTrack(Phase phase, double deltaX, double deltaY)
{
    switch (phase) {
    case Phase::began:
        decided = false;
        break;
    case Phase::changed:
        if (decided)
            return false;
        break;
    case Phase::other:
        return false;
    }
    // An event without movement leaves the gesture undecided for the next one.
    if (deltaX == 0 && deltaY == 0)
        return false;
    decided = true;
    // With deltaX 10, a deltaY of 5 is tracked and 6 is not.
    return std::abs(deltaY) * 2 <= std::abs(deltaX);
}

} // namespace DodiZavudiKit

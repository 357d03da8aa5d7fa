#pragma once

#include "BramwickUI/AnimationClock.h"

#include <chrono>
#include <functional>
#include <memory>

namespace BramwickUI {

// The board's and the overlays' layout edits: eased out on the kit's animation clock, jumping to their
// end in its instant mode (tests, Reduce Motion).
struct LayoutAnimation {
    static constexpr std::chrono::milliseconds edit{150};
    static constexpr std::chrono::milliseconds spanChange{120};

    // The shared clock, unless a test points the layout edits at its own.
    static AnimationClock& clock();
    static void setClock(AnimationClock* clock);
    static bool instant() { return clock().instant(); }

    // Calls step with the eased progress from 0 to 1, at once with 1 in instant mode. The animation
    // runs while the returned handle lives.
    static std::unique_ptr<Animation> run(std::chrono::milliseconds duration, std::function<void(qreal)> step);
};

} // namespace BramwickUI

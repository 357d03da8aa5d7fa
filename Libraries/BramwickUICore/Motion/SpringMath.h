#pragma once

#include <QtGlobal>

namespace BramwickUICore {

// A spring given as the platform describes one: the response (seconds of one undamped swing) and the
// damping fraction (1 settles without overshoot, below 1 swings past the target). Mass 1, stiffness
// (2π / response)², damping 4π · fraction / response.
struct SpringMath {
    struct State {
        qreal value = 0;
        qreal velocity = 0;
        bool operator==(const State&) const = default;
    };

    qreal response = 0.5;
    qreal dampingFraction = 1;

    // The state `seconds` later, moving towards target; exact for any step length.
    State step(State state, qreal target, qreal seconds) const;
    // Close enough to the target, and slow enough, to rest there.
    static bool isSettled(const State& state, qreal target, qreal distance);
    // From rest at 0 towards 1, the position after `seconds`, in closed form.
    qreal progress(qreal seconds) const;
};

} // namespace BramwickUICore
